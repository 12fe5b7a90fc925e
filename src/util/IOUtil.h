#pragma once

#include <string>
#include <vector>

// Whole-file readers. Both are all-or-nothing: a file that cannot be opened ends the
// program with a message naming it.

// Reads a text file through a text-mode stream.
std::string readFile(const std::string& path);

// Reads a file's bytes unchanged (no terminating NUL); a file that yields fewer bytes than
// its size says is reported, and what was read is returned.
std::vector<unsigned char> readFileBytes(const char* path);
