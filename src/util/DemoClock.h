#pragma once

#include <algorithm>
#include <cmath>

// The demo's frame steps. A captured run, and every seek, advances its clock by exactly one
// frame period per frame by repeated addition, so that rounding accumulates the same way
// wherever frames are counted.
namespace DemoClock {

// The capture-clock time of the demo's last frame at its own rate, the white one that ends
// the bridge's fade (8729 frames in all). At every rate the demo lasts this long.
constexpr double length = 145.4667;

// Capture-clock rounding: a frame this close to a time counts as the frame at that time
// (sixty additions of the period make 1.0000000000000013 s).
constexpr double rounding = 1e-6;

// A capture clock's rate: frame k shows demo time k / perSecond, reached by k additions of
// the period.
struct Rate {
    int perSecond;

    constexpr double period() const { return 1.0 / perSecond; }
    // The frame after the one at `time`.
    constexpr double next(double time) const { return time + period(); }
    // Every frame of the demo at this rate, from the one at 0 to the last at or before
    // `length`.
    constexpr int frames() const { return static_cast<int>(length * perSecond + rounding) + 1; }
    // The number of the frame at `time`, counting the frame at 0 as 0.
    long frameNumber(double time) const { return std::lround(time * perSecond); }
    // The time of the demo's last frame at or before `time`: its last frame for a time
    // after `length` (145.47 s at 100 frames a second lands on 145.46 s).
    double frameAtOrBefore(double time) const {
        double frame = 0;
        while (next(frame) <= std::min(time, length) + rounding) frame = next(frame);
        return frame;
    }
};

// The demo's own rate: the window's target, the studio's frames, and a capture's unless it
// asks for another.
constexpr Rate standardRate{60};
constexpr int framesPerSecond = standardRate.perSecond;
constexpr double framePeriod = standardRate.period();
static_assert(framePeriod == 0.016666666666666666);
constexpr int frames = standardRate.frames();
static_assert(frames == 8729);

// The frame after the one at `time`, at the demo's own rate.
constexpr double next(double time) { return standardRate.next(time); }

// The frame at `time` as whole milliseconds that -seek and -until land on again: rounded up,
// since rounded to the nearest a time may fall before its frame (frame 62, at 1.0333 s, is
// not the last frame at or before 1.033 s). Holds while a frame lasts over a millisecond.
inline long landingMillis(double time) { return std::lround(std::ceil((time - rounding) * 1000)); }
static_assert(framePeriod > 0.001 + 2 * rounding);

}  // namespace DemoClock
