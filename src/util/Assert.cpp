#include "util/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "util/FuzzStop.h"

void assertFailed(const char* expression, const char* file, int line) {
#ifdef VELKARO_FUZZ
    throw FuzzStop{expression};
#endif
    // Log lines written so far must not be lost with the buffer when we abort.
    std::fflush(stdout);
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, file, line);
    std::fflush(stderr);
    std::abort();
}
