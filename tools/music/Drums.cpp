#include "Drums.h"

#include "Hit.h"
#include "Oscillators.h"
#include "Rng.h"
#include "StereoBuffer.h"
#include "Svf.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRate = float(kSampleRate);

float decayCoef(float seconds) {
    return std::exp(-1.0f / (seconds * kRate));
}

// A sine whose pitch falls exponentially from `from` to `to`: kicks, toms, booms.
void pitchedThump(StereoBuffer& out, long first, float from, float to, float pitchTime,
                  float ampTime, float gain, float seconds) {
    const long total = long(seconds * kRate);
    float phase = 0, amp = gain, sweep = 1;
    const float ampK = decayCoef(ampTime), sweepK = decayCoef(pitchTime);
    for (long i = 0; i < total; ++i) {
        float hz = to + (from - to) * sweep;
        float attack = i < 32 ? float(i) / 32.0f : 1.0f;
        float v = fastSine(phase) * amp * attack * 1.5f;
        // Rational tanh: rounds the loudest hits a little.
        v = std::clamp(v, -3.0f, 3.0f);
        v = v * (27.0f + v * v) / (27.0f + 9.0f * v * v) / 1.2f;
        phase = wrapPhase(phase + hz / kRate);
        amp *= ampK;
        sweep *= sweepK;
        out.add(first + i, v, v);
    }
}

// Filtered noise with an exponential decay; stereo noise is decorrelated per side.
void noiseBurst(StereoBuffer& out, long first, Rng& rng, float cutoff, float resonance,
                bool highPass, float ampTime, float gain, float seconds, float width) {
    const long total = long(seconds * kRate);
    Svf left, right;
    left.set(cutoff, resonance, kRate);
    right.set(cutoff, resonance, kRate);
    float amp = gain;
    const float k = decayCoef(ampTime);
    for (long i = 0; i < total; ++i) {
        float centre = rng.bipolar(), side = rng.bipolar() * width;
        left.process(centre + side);
        right.process(centre - side);
        float attack = i < 16 ? float(i) / 16.0f : 1.0f;
        float l = highPass ? left.high : left.band;
        float r = highPass ? right.high : right.band;
        out.add(first + i, l * amp * attack, r * amp * attack);
        amp *= k;
    }
}

// Six detuned square waves through a high pass: the metallic body of cymbals.
void metal(StereoBuffer& out, long first, float ampTime, float gain, float seconds, float base) {
    static const float ratios[6] = {1.0f, 1.342f, 1.2312f, 1.6532f, 1.9523f, 2.1523f};
    const long total = long(seconds * kRate);
    float phases[6] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    Svf filter;
    filter.set(7000, 0.3f, kRate);
    float amp = gain;
    const float k = decayCoef(ampTime);
    for (long i = 0; i < total; ++i) {
        float v = 0;
        for (int o = 0; o < 6; ++o) {
            float dt = base * ratios[o] / kRate;
            v += phases[o] < 0.5f ? 1.0f : -1.0f;
            phases[o] = wrapPhase(phases[o] + dt);
        }
        filter.process(v);
        out.add(first + i, filter.high * amp * 0.12f, filter.high * amp * 0.12f);
        amp *= k;
    }
}

// Band-passed noise whose centre and level follow a shape over `seconds`.
template <typename Shape>
void sweptNoise(StereoBuffer& out, long first, Rng& rng, float seconds, float fromHz, float toHz,
                float gain, Shape shape) {
    const long total = long(seconds * kRate);
    Svf left, right;
    for (long i = 0; i < total; ++i) {
        float p = float(i) / float(total);
        if (i % 32 == 0) {
            float hz = fromHz * std::pow(toHz / fromHz, p);
            left.set(hz, 0.55f, kRate);
            right.set(hz * 1.07f, 0.55f, kRate);
        }
        float centre = rng.bipolar(), side = rng.bipolar() * 0.6f;
        left.process(centre + side);
        right.process(centre - side);
        float a = shape(p) * gain;
        out.add(first + i, left.band * a, right.band * a);
    }
}

// Stuttering grains of crushed squares and noise for the picture's glitches.
void glitch(StereoBuffer& out, long first, Rng& rng, float seconds, float gain) {
    const long total = long(seconds * kRate);
    long i = 0;
    bool firstGrain = true;
    while (i < total) {
        long grain = long((0.018f + rng.uniform() * 0.04f) * kRate);
        float hz = 80.0f * std::pow(2.0f, rng.uniform() * 5.0f);
        float noiseMix = rng.uniform();
        float level = gain * (firstGrain ? 1.0f : 0.45f + 0.55f * rng.uniform());
        float pan = rng.bipolar() * 0.7f;
        int crush = 4 + int(rng.uniform() * 24);
        float phase = 0, held = 0, env = 1;
        const float envK = std::exp(-1.0f / float(grain));
        for (long j = 0; j < grain && i + j < total; ++j) {
            if (j % crush == 0) {
                float square = phase < 0.5f ? 1.0f : -1.0f;
                held =
                    std::round((square * (1 - noiseMix) + rng.bipolar() * noiseMix) * 4.0f) / 4.0f;
            }
            phase = wrapPhase(phase + hz / kRate);
            if (j >= 24) env *= envK;
            float v = held * level * env;
            out.add(first + i + j, v * (1 - pan) * 0.7f, v * (1 + pan) * 0.7f);
        }
        i += grain + long(rng.uniform() * 0.012f * kRate);
        firstGrain = false;
    }
}

}  // namespace

void renderHit(StereoBuffer& out, const Hit& hit, unsigned seed) {
    Rng rng(seed * 2654435761u + 12345u);
    const long first = StereoBuffer::index(hit.time);
    const float v = hit.velocity;
    const float tune = std::pow(2.0f, hit.pitch / 12.0f);
    switch (hit.sound) {
        case Sound::Kick:
            pitchedThump(out, first, 160.0f * tune, 46.0f * tune, 0.035f, 0.28f, 0.95f * v, 0.7f);
            noiseBurst(out, first, rng, 3500, 0.1f, true, 0.004f, 0.35f * v, 0.02f, 0.0f);
            break;
        case Sound::Snare:
            pitchedThump(out, first, 260.0f * tune, 185.0f * tune, 0.02f, 0.07f, 0.45f * v, 0.25f);
            noiseBurst(out, first, rng, 3200, 0.15f, false, 0.13f, 1.1f * v, 0.5f, 0.3f);
            noiseBurst(out, first, rng, 6000, 0.1f, true, 0.06f, 0.35f * v, 0.25f, 0.3f);
            break;
        case Sound::Clap:
            for (int burst = 0; burst < 3; ++burst)
                noiseBurst(out, first + burst * long(0.011f * kRate), rng, 1400, 0.35f, false,
                           0.008f, 0.9f * v, 0.03f, 0.5f);
            noiseBurst(out, first + long(0.033f * kRate), rng, 1300, 0.3f, false, 0.16f, 0.8f * v,
                       0.7f, 0.5f);
            break;
        case Sound::ClosedHat:
            noiseBurst(out, first, rng, 8500, 0.1f, true, 0.03f, 0.4f * v, 0.2f, 0.4f);
            metal(out, first, 0.025f, 0.4f * v, 0.15f, 420.0f);
            break;
        case Sound::OpenHat:
            noiseBurst(out, first, rng, 8000, 0.1f, true, 0.18f, 0.45f * v, 1.0f, 0.4f);
            metal(out, first, 0.15f, 0.45f * v, 1.0f, 420.0f);
            break;
        case Sound::Crash:
            noiseBurst(out, first, rng, 5000, 0.05f, true, 0.6f, 0.55f * v, 3.5f, 0.8f);
            metal(out, first, 0.5f, 0.6f * v, 3.0f, 370.0f);
            break;
        case Sound::Tick: {
            // A woodblock: two inharmonic sines with a short click on top.
            pitchedThump(out, first, 1900.0f * tune, 1750.0f * tune, 0.01f, 0.035f, 0.55f * v,
                         0.25f);
            pitchedThump(out, first, 3300.0f * tune, 3100.0f * tune, 0.01f, 0.02f, 0.3f * v, 0.15f);
            noiseBurst(out, first, rng, 6000, 0.2f, true, 0.003f, 0.6f * v, 0.02f, 0.0f);
            break;
        }
        case Sound::Tom:
            pitchedThump(out, first, 210.0f * tune, 120.0f * tune, 0.06f, 0.25f, 0.8f * v, 1.0f);
            noiseBurst(out, first, rng, 1800, 0.3f, false, 0.03f, 0.3f * v, 0.1f, 0.2f);
            break;
        case Sound::Impact:
            pitchedThump(out, first, 120.0f, 32.0f, 0.12f, 0.9f, 1.0f * v, 4.0f);
            pitchedThump(out, first, 170.0f, 50.0f, 0.03f, 0.2f, 0.6f * v, 0.6f);
            noiseBurst(out, first, rng, 900, 0.2f, false, 0.5f, 1.1f * v, 3.0f, 0.7f);
            noiseBurst(out, first, rng, 4000, 0.05f, true, 0.03f, 0.6f * v, 0.2f, 0.5f);
            break;
        case Sound::Riser:
            sweptNoise(out, first, rng, float(hit.length), 300.0f, 9000.0f, 0.9f * v,
                       [](float p) { return p * p * p; });
            break;
        case Sound::Swell:
            // A reversed cymbal: rises steeply and stops dead at the end of its length.
            sweptNoise(out, first, rng, float(hit.length), 2500.0f, 8000.0f, 1.0f * v,
                       [](float p) { return std::pow(p, 4.0f); });
            break;
        case Sound::Glitch:
            glitch(out, first, rng, float(hit.length), 0.9f * v);
            break;
        case Sound::Whoosh:
            sweptNoise(out, first, rng, float(hit.length), 5000.0f, 400.0f, 0.8f * v,
                       [](float p) { return std::sin(3.14159265f * std::sqrt(p)); });
            break;
    }
}
