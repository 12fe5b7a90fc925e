#include "util/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "util/FuzzStop.h"

void assertFailed(const char* expression, const char* file, int line, const char* checkFor,
                  const char* checkedAs) {
#ifdef VELKARO_FUZZ
    throw FuzzStop{expression};
#endif
    // Log lines written so far must not be lost with the buffer when we abort.
    std::fflush(stdout);
    std::fprintf(stderr, "Assertion failed: %s", expression);
    if (checkedAs != nullptr && std::strcmp(checkedAs, expression) != 0)
        std::fprintf(stderr, " (checked as %s)", checkedAs);
    std::fprintf(stderr, ", file %s, line %d", file, line);
    if (checkFor != nullptr) std::fprintf(stderr, ", a check for %s", checkFor);
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    std::abort();
}
