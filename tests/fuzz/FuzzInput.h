#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "util/FuzzStop.h"

// What the fuzz targets share. Every target writes each input as the file the demo reads,
// in a scratch directory of its own; standard output, where the demo logs, is discarded.

// The path of `name` in the scratch directory.
std::string scratchPath(const std::string& name);

// Writes `size` bytes to `path`, replacing the file.
void writeFile(const std::string& path, const uint8_t* data, size_t size);

// An input that stands for several files: the pieces between separators, at most `max`
// (the last piece keeps any further separators).
std::vector<std::string> splitFiles(const uint8_t* data, size_t size, size_t max);

// Reads every byte, as the GL upload the targets leave out would: a buffer shorter than
// the size it is uploaded with is an overflow the sanitizer reports.
void readAll(const unsigned char* bytes, size_t count);

// Runs one input; a failed assertion or a fatal message is the demo rejecting it.
template <class Body>
int fuzzOne(Body body) {
    try {
        body();
    } catch (const FuzzStop&) {
    }
    return 0;
}
