#pragma once

#include <cmath>

// Band-limited step correction for phase t in [0, 1) advancing by dt per sample.
inline float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float sawWave(float phase, float dt) { return 2.0f * phase - 1.0f - polyBlep(phase, dt); }

inline float squareWave(float phase, float dt) {
    float second = phase + 0.5f;
    if (second >= 1.0f) second -= 1.0f;
    return (phase < 0.5f ? 1.0f : -1.0f) + polyBlep(phase, dt) - polyBlep(second, dt);
}

inline float wrapPhase(float phase) { return phase >= 1.0f ? phase - std::floor(phase) : phase; }

inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

constexpr float twoPi = 6.28318530718f;

// sin(2π phase) for phase in [0, 1) to within 1e-5, without a libm call per sample.
inline float fastSine(float phase) {
    // Fold the angle into −π/2 … π/2, where a short odd polynomial is accurate.
    float a = phase < 0.25f ? phase : (phase < 0.75f ? 0.5f - phase : phase - 1.0f);
    a *= twoPi;
    float a2 = a * a;
    return a * (1.0f - a2 * (0.16666667f -
                             a2 * (0.0083333333f - a2 * (0.00019841270f - a2 * 2.7557319e-6f))));
}
