/*
 * Whole-file reads. readFile is built on the optional-returning reader and turns a missing file
 * into a fatal log, while readFileBytes sizes its buffer from stat before reading in binary mode.
 */
#include "util/IOUtil.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "util/Log.h"

std::optional<std::string> readFileIfPresent(const std::string& name) {
    std::ifstream stream(name);
    // A file that cannot be opened sets failbit when the stream is constructed.
    if (stream.fail() || stream.bad()) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::string readFile(const std::string& name) {
    std::optional<std::string> text = readFileIfPresent(name);
    if (!text) LOG_FATAL("Failed to open %s", name.c_str());
    return std::move(*text);
}

std::vector<unsigned char> readFileBytes(const char* path) {
    struct stat attributes;
    if (stat(path, &attributes) != 0) LOG_FATAL("Failed to stat %s", path);
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) LOG_FATAL("Failed to open %s", path);

    // Sizes are signed 32-bit counts; files of 2 GiB or more are outside the design.
    const long long expected = static_cast<int>(attributes.st_size);
    std::vector<unsigned char> bytes(static_cast<size_t>(expected));
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    if (static_cast<long long>(read) < expected)
        LOG_ERROR("WTF, %s expected %lld bytes but read %zu", path, expected, read);
    // A read that falls short of the stat size is logged, and the vector shrinks to what fread
    // returned. A file that shrank after stat therefore yields fewer bytes, not zero padding.
    bytes.resize(read);
    return bytes;
}

bool fileExists(const std::string& path) {
    struct stat attributes;
    return stat(path.c_str(), &attributes) == 0;
}
