#pragma once

#include <cmath>

// Trapezoidal state-variable filter (stable under fast cutoff modulation).
// Coefficients are set at control rate by the caller; process() runs per sample.
class Svf {
public:
    void set(float cutoffHz, float resonance, float sampleRate) {
        float limited = std::fmin(std::fmax(cutoffHz, 10.0f), sampleRate * 0.45f);
        g = std::tan(3.14159265f * limited / sampleRate);
        k = 2.0f - 1.96f * std::fmin(std::fmax(resonance, 0.0f), 1.0f);
        a1 = 1.0f / (1.0f + g * (g + k));
    }

    // Takes another filter's tuning, keeping this one's state (the other side of a stereo pair).
    void tuneLike(const Svf& other) {
        g = other.g;
        k = other.k;
        a1 = other.a1;
    }

    // Advances the filter; the three responses are then in low, band and high.
    void process(float input) {
        float v3 = input - ic2;
        float v1 = a1 * ic1 + g * a1 * v3;
        float v2 = ic2 + g * v1;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        low = v2;
        band = v1;
        high = input - k * v1 - v2;
    }

    float low = 0, band = 0, high = 0;

private:
    float g = 0, k = 2, a1 = 1;
    float ic1 = 0, ic2 = 0;
};
