#pragma once

#include <cmath>

// The demo's fixed frame step. A captured run, and every seek, advances its clock by
// exactly one frame period per frame by repeated addition, so that rounding accumulates
// the same way wherever frames are counted.
namespace DemoClock {

constexpr int framesPerSecond = 60;
constexpr double framePeriod = 1.0 / framesPerSecond;
static_assert(framePeriod == 0.016666666666666666);

// The capture-clock time of the demo's last frame, the white one that ends the bridge's
// fade (8729 frames in all).
constexpr double length = 145.4667;

// Every frame of the demo, from the one at 0 to the one at `length`.
constexpr int frames = static_cast<int>(length * framesPerSecond + 0.5) + 1;

// Capture-clock rounding: a frame this close to a time counts as the frame at that time
// (sixty additions of the period make 1.0000000000000013 s).
constexpr double rounding = 1e-6;

// The frame after the one at `time`.
constexpr double next(double time) { return time + framePeriod; }

// The number of the frame at `time`, 0 for the first.
inline long frameNumber(double time) { return std::lround(time * framesPerSecond); }

// The frame at `time` as whole milliseconds that -seek and -until land on again: rounded up,
// since rounded to the nearest a time may fall before its frame (frame 62, at 1.0333 s, is
// not the last frame at or before 1.033 s). Holds while a frame lasts over a millisecond.
inline long landingMillis(double time) { return std::lround(std::ceil((time - rounding) * 1000)); }
static_assert(framePeriod > 0.001 + 2 * rounding);

}  // namespace DemoClock
