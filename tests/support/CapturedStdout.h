#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

// Standard output captured while the object lives, with gtest's capture, which redirects
// the file descriptor: printf and the log both land in it. One capture at a time.
class CapturedStdout {
public:
    CapturedStdout() { ::testing::internal::CaptureStdout(); }
    ~CapturedStdout() {
        if (!taken) ::testing::internal::GetCapturedStdout();
    }
    CapturedStdout(const CapturedStdout&) = delete;
    CapturedStdout& operator=(const CapturedStdout&) = delete;

    // What was written so far; ends the capture.
    std::string text() {
        taken = true;
        return ::testing::internal::GetCapturedStdout();
    }

private:
    bool taken = false;
};

// What `run` writes to standard output.
template <typename Run>
std::string captureStdout(Run&& run) {
    CapturedStdout captured;
    std::forward<Run>(run)();
    return captured.text();
}

// Runs `run` with its standard output (construction and step logs) kept off the test's
// output, and returns its result.
template <typename Run>
auto quietly(Run&& run) -> decltype(run()) {
    CapturedStdout captured;
    return std::forward<Run>(run)();
}
