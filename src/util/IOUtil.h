#pragma once

#include <optional>
#include <string>
#include <vector>

// Whole-file readers. Both are all-or-nothing: a file that cannot be opened ends the
// program with a message naming it. Paths are read as given: a file of the demo's data is
// named by its DataFolder.

// Reads a text file through a text-mode stream.
std::string readFile(const std::string& path);

// The same, or nothing when the file cannot be opened: for a file an editor may be writing.
std::optional<std::string> readFileIfPresent(const std::string& path);

// Reads a file's bytes unchanged (no terminating NUL); a file that yields fewer bytes than
// its size says is reported, and what was read is returned.
std::vector<unsigned char> readFileBytes(const char* path);

// Whether there is a file or folder by that name.
bool fileExists(const std::string& path);
