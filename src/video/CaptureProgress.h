#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "util/DemoClock.h"

// How far a video rendering has come, for a person watching the terminal: the share of
// the demo done, the frames produced per second of wall time and the time left, rewritten
// in place on the last line of standard error. The log on standard output is not touched.
// Meanwhile the encoder's own messages are kept aside and shown only if it fails.
class CaptureProgress {
public:
    // Counts the frames of a capture clock at `rate`.
    explicit CaptureProgress(DemoClock::Rate rate) : rate(rate) {}

    // One status line (without line control): " 42.3%   24.0 fps  1:23 left", for frames
    // produced at `framesPerSecond` of wall time, each `rate`'s period of the demo.
    static std::string format(double demoTime, double framesPerSecond,
                              DemoClock::Rate rate = DemoClock::standardRate);

    // Where the encoder writes its standard error while the status line is shown.
    int encoderLogFd() const;
    // Counts a frame captured at `demoTime`; redraws the line about four times a second.
    void frameDone(double demoTime);
    // Clears the status line; when the encoder failed, shows what it said.
    void finish(bool encoderFailed);

private:
    using Clock = std::chrono::steady_clock;
    DemoClock::Rate rate;
    std::FILE* encoderLog = std::tmpfile();
    bool started = false;
    Clock::time_point windowStart;
    int framesInWindow = 0;
};
