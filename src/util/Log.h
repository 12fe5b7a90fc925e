#pragma once

// Every message is one line on standard output in three pieces: a seven-character level
// tag, the printf-formatted message, then fifteen blanks and the issuing source file in
// parentheses. The macros capture __FILE__ so that a statement in a header names the header.
#define LOG_INFO(...) ::logLine("INFO:  ", __FILE__, __VA_ARGS__)
#define LOG_WARN(...) ::logLine("WARN:  ", __FILE__, __VA_ARGS__)
#define LOG_ERROR(...) ::logLine("ERROR: ", __FILE__, __VA_ARGS__)
#define LOG_FATAL(...) ::logFatal(__FILE__, __VA_ARGS__)

void logLine(const char* tag, const char* file, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
[[noreturn]] void logFatal(const char* file, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
