#pragma once

#include <string>

// Whole-file readers. Both are all-or-nothing: a file that cannot be opened ends the
// program with a message naming it.

// Reads a text file through a text-mode stream.
std::string readFile(const std::string& path);

// Reads a file's bytes unchanged into a new array (not NUL-terminated) that the caller
// releases with delete[]; `size` receives the number of bytes actually read.
unsigned char* readFileBytes(const char* path, long long& size);
