#pragma once

// The demo's single random source: a fixed-sequence linear congruential generator that
// starts from state 1 and is never reseeded, so every run draws the same values.
// Returns a float in [0, 1]. Main thread only.
float randomUnit();
