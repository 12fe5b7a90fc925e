#pragma once

#include "util/DemoClock.h"
#include "util/Log.h"

// Checks once per demo second that the last second held exactly the target frame count:
// the capture clock's rate, or the demo's own on the wall clock. The count includes the
// frame whose time crossed into the new second.
class FrameRateCheck {
public:
    explicit FrameRateCheck(DemoClock::Rate target = DemoClock::standardRate) : target(target) {}

    // A check standing where a full-rate run on the capture clock stands on reaching
    // `time`: what a run that seeked there would otherwise report as a missed second.
    static FrameRateCheck after(double time, DemoClock::Rate target = DemoClock::standardRate) {
        FrameRateCheck check(target);
        int counted = 0;
        for (double t = 0; t < time; t = target.next(t)) check.tally(t, counted);
        return check;
    }

    void countFrame(double time) {
        int counted = 0;
        if (tally(time, counted) && counted != target.perSecond)
            LOG_WARN("[%10f] Missed target FPS of %d: %d", time, target.perSecond, counted);
    }

    DemoClock::Rate target;
    int frameCount = 0;
    int lastSecond = 0;

private:
    // Counts a frame; true when its time crossed into a new second, with that second's
    // frames in `counted`.
    bool tally(double time, int& counted) {
        ++frameCount;
        const int second = static_cast<int>(time);
        if (second <= lastSecond) return false;
        counted = frameCount;
        frameCount = 0;
        lastSecond = second;
        return true;
    }
};
