/*
 * Formats every log line through one writer. logFatal writes with the ERROR tag, then ends the
 * process with status 1, or throws FuzzStop in the fuzz build.
 */
#include "util/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "util/FuzzStop.h"

namespace {

void writeLine(const char* tag, const char* file, const char* format, va_list args) {
    // Three separate writes, unlocked: the audio thread's single line may interleave.
    std::printf("%s", tag);
    // The va_list is used up here, so each caller starts and ends its own around one call.
    std::vprintf(format, args);
    std::printf("               (%s)\n", file);
}

}  // namespace

void logLine(const char* tag, const char* file, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(tag, file, format, args);
    va_end(args);
}

void logFatal(const char* file, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine("ERROR: ", file, format, args);
    va_end(args);
#ifdef VELKARO_FUZZ
    throw FuzzStop{format};
#endif
    std::exit(1);
}
