#pragma once

// A section's tempo grid: bar 0 starts at `origin`, four beats to the bar.
struct Grid {
    double origin;
    double beat;

    double at(double bar, double beatInBar = 0) const {
        return origin + (bar * 4 + beatInBar) * beat;
    }
};
