#pragma once

#include <cstdint>

// The demo's random source: a fixed-sequence linear congruential generator, so every run
// draws the same values. Its whole state is one number: a Random is a plain value, and a
// copy of one draws, from where it was taken, what the original draws.
class Random {
public:
    // The generator's next integer, 0 .. 32767.
    int integer();
    // The next integer divided by 32767: a float in [0, 1].
    float unit();

private:
    uint32_t state = 1;  // before the first draw
};
