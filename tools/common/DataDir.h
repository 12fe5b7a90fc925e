#pragma once

#include <cstdio>

// Every generator is run as `NAME <data dir>`. Returns the data directory, or null after
// printing the usage when it is missing.
inline const char* dataDirArgument(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data dir>\n", argv[0]);
        return nullptr;
    }
    return argv[1];
}
