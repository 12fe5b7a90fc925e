#pragma once

// A timed phase of an animation, x being the time since the phase began: it runs for
// 0 <= x <= length. Most phases are followed by a settle window length < x < length +
// 0.0333 (two frames) in which the end state is written once more, so that it is reached
// even when no frame falls on the end exactly.
struct Phase {
    static constexpr double settle = 0.0333;

    static bool running(double x, double length) { return x >= 0 && x <= length; }
    static bool settling(double x, double length) { return x > length && x < length + settle; }
};
