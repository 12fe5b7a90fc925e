#pragma once

#include <unistd.h>

#include <cstdio>

// Death tests only see standard error, but log lines go to standard output: call this
// first inside the dying statement so the child's log reaches the matcher.
inline void logToStderr() {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}
