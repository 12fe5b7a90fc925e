#pragma once

#include <unistd.h>

#include <cstdio>

// Death tests match standard error, but the log writes to standard output. Called first
// inside the dying statement, this routes the child's standard output into its standard
// error, so that a log line printed just before an exit or abort reaches the matcher.
inline void redirectStdoutToStderr() {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

#define ON_STDERR(statement)      \
    {                             \
        redirectStdoutToStderr(); \
        statement;                \
    }
