/*
 * Samples seeded stb Perlin noise and sums octaves of it into fractal noise, divided by the total
 * amplitude.
 */
#include "Noise.h"

#include <stb_perlin.h>

float Noise::at(float x, float y, float z) const {
    return stb_perlin_noise3_seed(x, y, z, 0, 0, 0, seed);
}

float Noise::fbm(float x, float y, float z, int octaves, float gain) const {
    float sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Offsetting each octave decorrelates the lattice points of successive octaves.
        sum += amplitude * at(x + i * 17.13f, y - i * 9.71f, z + i * 5.37f);
        norm += amplitude;
        amplitude *= gain;
        x *= 2.0f;
        y *= 2.0f;
        z *= 2.0f;
    }
    // Three octaves at gain 0.5 give norm 1 + 0.5 + 0.25 = 1.75.
    return sum / norm;
}
