#pragma once

#include <cstdint>

// The demo's random source: a fixed-sequence linear congruential generator, so every run
// draws the same values. Its whole state is one number: a Random is a plain value, and a
// copy of one draws, from where it was taken, what the original draws.
// A shader can make the draws instead (glsl/include/Random.glsl, with the table of units
// the renderer keeps): it is handed state(), and the generator skips what the shader drew.
class Random {
public:
    static constexpr int maxInteger = 32767;

    // The generator's next integer, 0 .. maxInteger.
    int integer();
    // The next integer divided by maxInteger: a float in [0, 1].
    float unit() { return unitOf(integer()); }
    // What unit() makes of an integer the generator gave.
    static float unitOf(int integer) {
        return static_cast<float>(integer) / static_cast<float>(maxInteger);
    }

    // The state the next draw starts from.
    uint32_t state() const { return current; }
    // Moves on by `draws` draws at once, as that many calls of integer() would.
    void skip(uint32_t draws);

private:
    uint32_t current = 1;  // before the first draw
};
