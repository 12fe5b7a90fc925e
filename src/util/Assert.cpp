#include "util/Assert.h"

#include <cstdio>
#include <cstdlib>

void assertFailed(const char* expression, const char* file, int line) {
    // Log lines written so far must not be lost with the buffer when we abort.
    std::fflush(stdout);
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, file, line);
    std::fflush(stderr);
    std::abort();
}
