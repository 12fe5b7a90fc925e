#pragma once

// The demo's single random source: a fixed-sequence linear congruential generator that
// starts from state 1 and is never reseeded, so every run draws the same values.
// Main thread only.

// The generator's next integer, 0 .. 32767.
int randomInteger();
// The next integer divided by 32767: a float in [0, 1].
float randomUnit();
