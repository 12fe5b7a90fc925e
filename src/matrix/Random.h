#pragma once

#include <cstdint>

// The demo's single random source: a fixed-sequence linear congruential generator, so
// every run draws the same values. Its whole state is one number, which can be read and
// set to go back to where it was. Main thread only.

// The state before the first draw.
constexpr uint32_t randomStart = 1;

// The generator's next integer, 0 .. 32767.
int randomInteger();
// The next integer divided by 32767: a float in [0, 1].
float randomUnit();

uint32_t randomState();
void setRandomState(uint32_t state);
