#pragma once

// A span of a scene's clock in seconds, both ends included.
struct TimeWindow {
    double from, to;

    constexpr bool contains(double t) const { return t >= from && t <= to; }
    constexpr double length() const { return to - from; }
};
