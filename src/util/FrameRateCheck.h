#pragma once

#include "util/Log.h"

// Checks once per demo second that the last second held exactly the target frame count.
// The count includes the frame whose time crossed into the new second.
class FrameRateCheck {
public:
    static constexpr int targetFps = 60;

    void countFrame(double time) {
        ++frameCount;
        const int second = static_cast<int>(time);
        if (second <= lastSecond) return;
        if (frameCount != targetFps)
            LOG_WARN("[%10f] Missed target FPS of %d: %d", time, targetFps, frameCount);
        frameCount = 0;
        lastSecond = second;
    }

    int frameCount = 0;
    int lastSecond = 0;
};
