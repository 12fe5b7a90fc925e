#pragma once

// Deterministic gradient noise (the stb Perlin tables): the same inputs give the same
// values on every machine, so the generated files are reproducible.
class Noise {
public:
    explicit Noise(int seed) : seed(seed) {}

    // One octave, roughly -1..1.
    float at(float x, float y, float z) const;

    // Fractal sum of `octaves` octaves, each twice the frequency and `gain` times the
    // amplitude of the one before, normalised to roughly -1..1.
    float fbm(float x, float y, float z, int octaves, float gain = 0.5f) const;

    int seed;
};
