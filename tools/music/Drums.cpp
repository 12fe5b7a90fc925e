/*
 * Synthesises each drum or effect hit by layering a few generators, each adding into the buffer
 * from the hit's start index: a pitch-falling sine, decaying filtered noise, six detuned squares,
 * band-passed noise swept along a shape, and stuttering crushed grains. renderHit picks the recipe
 * from the hit's sound and scales every gain by velocity. For tuned layers it also scales every
 * frequency by the semitone offset. All noisy layers of one hit share one Rng, so the seed and the
 * order of the calls fix the exact noise.
 */
#include "Drums.h"

#include <algorithm>
#include <cmath>

#include "Hit.h"
#include "Oscillators.h"
#include "Rng.h"
#include "StereoBuffer.h"
#include "Svf.h"

namespace {

constexpr float rate = static_cast<float>(sampleRate);

// Per-sample multiplier that shrinks a level to 1/e (about 0.37) after `seconds`, since raising it
// to the power seconds·rate gives exp(-1).
float decayCoef(float seconds) { return std::exp(-1.0f / (seconds * rate)); }

// A sine whose pitch falls exponentially: kicks, toms, booms.
struct Thump {
    float fromHz, toHz;
    float pitchTime;  // s, time constant of the fall
    float ampTime;    // s, time constant of the decay
    float gain;
    float seconds;  // length
};

// Pitch runs from fromHz toward toHz as `sweep` decays from 1. For the kick (160→46 Hz, pitchTime
// 0.035), sweep is 0.37 after 35 ms, so the pitch is about 46 + 114·0.37 ≈ 88 Hz.
void pitchedThump(StereoBuffer& out, long first, const Thump& thump) {
    const long total = static_cast<long>(thump.seconds * rate);
    float phase = 0, amp = thump.gain, sweep = 1;
    const float ampK = decayCoef(thump.ampTime), sweepK = decayCoef(thump.pitchTime);
    const float from = thump.fromHz, to = thump.toHz;
    for (long i = 0; i < total; ++i) {
        float hz = to + (from - to) * sweep;
        // A 32-sample linear fade-in so the sine does not start with a click.
        float attack = i < 32 ? static_cast<float>(i) / 32.0f : 1.0f;
        float v = fastSine(phase) * amp * attack * 1.5f;
        // Rational tanh: rounds the loudest hits a little.
        v = std::clamp(v, -3.0f, 3.0f);
        // With v clamped to ±3 the curve reaches exactly ±1 (3·36/108), and the ÷1.2 then caps the
        // output at about 0.83; small values pass as roughly v/1.2.
        v = v * (27.0f + v * v) / (27.0f + 9.0f * v * v) / 1.2f;
        // Phase advances by hz/rate cycles each sample, so the falling pitch changes frequency
        // without jumps in the waveform.
        phase = wrapPhase(phase + hz / rate);
        amp *= ampK;
        sweep *= sweepK;
        out.add(first + i, v, v);
    }
}

// Filtered noise with an exponential decay; stereo noise is decorrelated per side.
struct Noise {
    float cutoff;  // Hz
    float resonance;
    bool highPass;  // else band-pass
    float ampTime;  // s, time constant of the decay
    float gain;
    float seconds;  // length
    float width;    // 0 mono … 1 decorrelated sides
};

void noiseBurst(StereoBuffer& out, long first, Rng& rng, const Noise& noise) {
    const long total = static_cast<long>(noise.seconds * rate);
    Svf left, right;
    left.set(noise.cutoff, noise.resonance, rate);
    right.set(noise.cutoff, noise.resonance, rate);
    float amp = noise.gain;
    const float k = decayCoef(noise.ampTime);
    const bool highPass = noise.highPass;
    for (long i = 0; i < total; ++i) {
        // Both sides get `centre`, plus or minus a second draw scaled by width, so width 0 gives
        // identical sides. Two draws are taken per sample even then, so a burst uses the Rng by
        // the same amount for a given length.
        float centre = rng.bipolar(), side = rng.bipolar() * noise.width;
        left.process(centre + side);
        right.process(centre - side);
        // A 16-sample fade-in against a click at the burst's start.
        float attack = i < 16 ? static_cast<float>(i) / 16.0f : 1.0f;
        // The Svf exposes both outputs after process; the flag only chooses which one is heard.
        float l = highPass ? left.high : left.band;
        float r = highPass ? right.high : right.band;
        out.add(first + i, l * amp * attack, r * amp * attack);
        amp *= k;
    }
}

// Six detuned square waves through a high pass: the metallic body of cymbals.
struct Metal {
    float ampTime;  // s, time constant of the decay
    float gain;
    float seconds;  // length
    float baseHz;   // of the lowest square
};

// The summed squares range from -6 to 6. A fixed 7 kHz high pass keeps only their upper partials,
// and the same value goes to both sides, so the body is mono.
void metal(StereoBuffer& out, long first, const Metal& cymbal) {
    static const float ratios[6] = {1.0f, 1.342f, 1.2312f, 1.6532f, 1.9523f, 2.1523f};
    const long total = static_cast<long>(cymbal.seconds * rate);
    const float ampTime = cymbal.ampTime, gain = cymbal.gain, base = cymbal.baseHz;
    // Staggered start phases keep the six edges from all switching together on the first sample.
    float phases[6] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    Svf filter;
    filter.set(7000, 0.3f, rate);
    float amp = gain;
    const float k = decayCoef(ampTime);
    for (long i = 0; i < total; ++i) {
        float v = 0;
        for (int o = 0; o < 6; ++o) {
            // Frequencies are base×ratio: at 420 Hz the squares sit near 420, 517, 564, 694, 820
            // and 904 Hz.
            float dt = base * ratios[o] / rate;
            v += phases[o] < 0.5f ? 1.0f : -1.0f;
            phases[o] = wrapPhase(phases[o] + dt);
        }
        filter.process(v);
        // The 0.12 factor brings the sum, at most ±6 before filtering, down to near ±0.72.
        out.add(first + i, filter.high * amp * 0.12f, filter.high * amp * 0.12f);
        amp *= k;
    }
}

// Band-passed noise whose centre and level follow a shape over `seconds`.
template <typename Shape>
void sweptNoise(StereoBuffer& out, long first, Rng& rng, float seconds, float fromHz, float toHz,
                float gain, Shape shape) {
    const long total = static_cast<long>(seconds * rate);
    Svf left, right;
    for (long i = 0; i < total; ++i) {
        // p runs from 0 to just under 1 across the length; a zero length renders nothing.
        float p = static_cast<float>(i) / static_cast<float>(total);
        // The filters are retuned only every 32 samples, so the centre moves in small steps and
        // pow runs once per 32 samples.
        if (i % 32 == 0) {
            // Equal-ratio glide between the two frequencies: for the riser (300 Hz to 9 kHz), p =
            // 0.5 gives 300·√30 ≈ 1643 Hz. The right side sits 7 % higher to widen the image.
            float hz = fromHz * std::pow(toHz / fromHz, p);
            left.set(hz, 0.55f, rate);
            right.set(hz * 1.07f, 0.55f, rate);
        }
        float centre = rng.bipolar(), side = rng.bipolar() * 0.6f;
        left.process(centre + side);
        right.process(centre - side);
        // The shape maps progress to a level; the riser's p³ gives 0.125 of gain at the halfway
        // point.
        float a = shape(p) * gain;
        out.add(first + i, left.band * a, right.band * a);
    }
}

// Stuttering grains of crushed squares and noise for the picture's glitches.
void glitch(StereoBuffer& out, long first, Rng& rng, float seconds, float gain) {
    const long total = static_cast<long>(seconds * rate);
    long i = 0;
    bool firstGrain = true;
    while (i < total) {
        // Each grain lasts 0.018 s plus 0.04 s times a uniform draw.
        long grain = static_cast<long>((0.018f + rng.uniform() * 0.04f) * rate);
        // Pitch spreads over five octaves above 80 Hz: a draw of 0.5 gives 80·2^2.5 ≈ 453 Hz.
        float hz = 80.0f * std::pow(2.0f, rng.uniform() * 5.0f);
        float noiseMix = rng.uniform();
        // The first grain plays at full gain; later ones play at 0.45 + 0.55 × a uniform draw of
        // it.
        float level = gain * (firstGrain ? 1.0f : 0.45f + 0.55f * rng.uniform());
        float pan = rng.bipolar() * 0.7f;
        // Sample-and-hold period in samples, 4 plus the whole part of 24 × a draw; it is never
        // below 4, so j % crush is well defined.
        int crush = 4 + static_cast<int>(rng.uniform() * 24);
        float phase = 0, held = 0, env = 1;
        // Per-sample decay whose time constant is the grain's own length, so every grain falls by
        // the same proportion over its length.
        const float envK = std::exp(-1.0f / static_cast<float>(grain));
        // The j bound stops the last grain at `total`, so the glitch never runs past its length.
        for (long j = 0; j < grain && i + j < total; ++j) {
            // Every crush samples a new value is held: the square and a noise draw blended by
            // noiseMix, then rounded to quarter steps (e.g. 0.6 becomes round(2.4)/4 = 0.5).
            if (j % crush == 0) {
                float square = phase < 0.5f ? 1.0f : -1.0f;
                held =
                    std::round((square * (1 - noiseMix) + rng.bipolar() * noiseMix) * 4.0f) / 4.0f;
            }
            phase = wrapPhase(phase + hz / rate);
            // The envelope holds at 1 for the first 24 samples before it starts decaying.
            if (j >= 24) env *= envK;
            float v = held * level * env;
            // Linear pan with a 0.7 trim: pan 0.5 gives the left 0.35 and the right 1.05 of v.
            out.add(first + i + j, v * (1 - pan) * 0.7f, v * (1 + pan) * 0.7f);
        }
        // The next grain starts after this one plus a gap of 0.012 s × a draw.
        i += grain + static_cast<long>(rng.uniform() * 0.012f * rate);
        firstGrain = false;
    }
}

}  // namespace

void renderHit(StereoBuffer& out, const Hit& hit, unsigned seed) {
    // One Rng feeds every noisy layer of this hit in call order. The same seed therefore
    // reproduces the same hit, and adding or reordering layers changes the noise of the later
    // ones.
    Rng rng(seed * 2654435761u + 12345u);
    const long first = StereoBuffer::index(hit.time);
    const float v = hit.velocity;
    // Converts the semitone offset to a frequency ratio: +12 doubles the tuned frequencies, and -3
    // gives about 0.84. Noise cutoffs and the impact's thumps ignore it.
    const float tune = std::pow(2.0f, hit.pitch / 12.0f);
    switch (hit.sound) {
        // Kick: a 160→46 Hz sine body plus a 20 ms high-passed click; width 0 keeps the click
        // mono.
        case Sound::kick:
            pitchedThump(out, first,
                         {.fromHz = 160.0f * tune,
                          .toHz = 46.0f * tune,
                          .pitchTime = 0.035f,
                          .ampTime = 0.28f,
                          .gain = 0.95f * v,
                          .seconds = 0.7f});
            noiseBurst(out, first, rng,
                       {.cutoff = 3500,
                        .resonance = 0.1f,
                        .highPass = true,
                        .ampTime = 0.004f,
                        .gain = 0.35f * v,
                        .seconds = 0.02f,
                        .width = 0.0f});
            break;
        // Snare: a short 260→185 Hz body, a band-passed noise body around 3.2 kHz and a
        // high-passed sizzle above 6 kHz.
        case Sound::snare:
            pitchedThump(out, first,
                         {.fromHz = 260.0f * tune,
                          .toHz = 185.0f * tune,
                          .pitchTime = 0.02f,
                          .ampTime = 0.07f,
                          .gain = 0.45f * v,
                          .seconds = 0.25f});
            noiseBurst(out, first, rng,
                       {.cutoff = 3200,
                        .resonance = 0.15f,
                        .highPass = false,
                        .ampTime = 0.13f,
                        .gain = 1.1f * v,
                        .seconds = 0.5f,
                        .width = 0.3f});
            noiseBurst(out, first, rng,
                       {.cutoff = 6000,
                        .resonance = 0.1f,
                        .highPass = true,
                        .ampTime = 0.06f,
                        .gain = 0.35f * v,
                        .seconds = 0.25f,
                        .width = 0.3f});
            break;
        case Sound::clap:
            // Three 30 ms bursts start at 0, 11 and 22 ms to give the clap's flutter; the longer
            // tail starts at 33 ms, after the third burst's onset.
            for (int burst = 0; burst < 3; ++burst)
                noiseBurst(out, first + burst * static_cast<long>(0.011f * rate), rng,
                           {.cutoff = 1400,
                            .resonance = 0.35f,
                            .highPass = false,
                            .ampTime = 0.008f,
                            .gain = 0.9f * v,
                            .seconds = 0.03f,
                            .width = 0.5f});
            noiseBurst(out, first + static_cast<long>(0.033f * rate), rng,
                       {.cutoff = 1300,
                        .resonance = 0.3f,
                        .highPass = false,
                        .ampTime = 0.16f,
                        .gain = 0.8f * v,
                        .seconds = 0.7f,
                        .width = 0.5f});
            break;
        // Closed and open hats use the same two layers with different decays and lengths; the open
        // hat's time constants are six times longer.
        case Sound::closedHat:
            noiseBurst(out, first, rng,
                       {.cutoff = 8500,
                        .resonance = 0.1f,
                        .highPass = true,
                        .ampTime = 0.03f,
                        .gain = 0.4f * v,
                        .seconds = 0.2f,
                        .width = 0.4f});
            metal(out, first,
                  {.ampTime = 0.025f, .gain = 0.4f * v, .seconds = 0.15f, .baseHz = 420.0f});
            break;
        case Sound::openHat:
            noiseBurst(out, first, rng,
                       {.cutoff = 8000,
                        .resonance = 0.1f,
                        .highPass = true,
                        .ampTime = 0.18f,
                        .gain = 0.45f * v,
                        .seconds = 1.0f,
                        .width = 0.4f});
            metal(out, first,
                  {.ampTime = 0.15f, .gain = 0.45f * v, .seconds = 1.0f, .baseHz = 420.0f});
            break;
        // Crash: the hat recipe stretched to seconds, wider and with a lower 370 Hz metal base.
        case Sound::crash:
            noiseBurst(out, first, rng,
                       {.cutoff = 5000,
                        .resonance = 0.05f,
                        .highPass = true,
                        .ampTime = 0.6f,
                        .gain = 0.55f * v,
                        .seconds = 3.5f,
                        .width = 0.8f});
            metal(out, first,
                  {.ampTime = 0.5f, .gain = 0.6f * v, .seconds = 3.0f, .baseHz = 370.0f});
            break;
        case Sound::tick: {
            // A woodblock: two inharmonic sines with a short click on top.
            pitchedThump(out, first,
                         {.fromHz = 1900.0f * tune,
                          .toHz = 1750.0f * tune,
                          .pitchTime = 0.01f,
                          .ampTime = 0.035f,
                          .gain = 0.55f * v,
                          .seconds = 0.25f});
            pitchedThump(out, first,
                         {.fromHz = 3300.0f * tune,
                          .toHz = 3100.0f * tune,
                          .pitchTime = 0.01f,
                          .ampTime = 0.02f,
                          .gain = 0.3f * v,
                          .seconds = 0.15f});
            noiseBurst(out, first, rng,
                       {.cutoff = 6000,
                        .resonance = 0.2f,
                        .highPass = true,
                        .ampTime = 0.003f,
                        .gain = 0.6f * v,
                        .seconds = 0.02f,
                        .width = 0.0f});
            break;
        }
        // Tom: a slower, longer pitch fall than the kick, plus a short band-passed noise skin.
        case Sound::tom:
            pitchedThump(out, first,
                         {.fromHz = 210.0f * tune,
                          .toHz = 120.0f * tune,
                          .pitchTime = 0.06f,
                          .ampTime = 0.25f,
                          .gain = 0.8f * v,
                          .seconds = 1.0f});
            noiseBurst(out, first, rng,
                       {.cutoff = 1800,
                        .resonance = 0.3f,
                        .highPass = false,
                        .ampTime = 0.03f,
                        .gain = 0.3f * v,
                        .seconds = 0.1f,
                        .width = 0.2f});
            break;
        case Sound::impact:
            // Impact: two fixed-frequency thumps, a 4 s sub drop and a short punch, over a long
            // dark noise tail and a brief bright crack.
            pitchedThump(out, first,
                         {.fromHz = 120.0f,
                          .toHz = 32.0f,
                          .pitchTime = 0.12f,
                          .ampTime = 0.9f,
                          .gain = 1.0f * v,
                          .seconds = 4.0f});
            pitchedThump(out, first,
                         {.fromHz = 170.0f,
                          .toHz = 50.0f,
                          .pitchTime = 0.03f,
                          .ampTime = 0.2f,
                          .gain = 0.6f * v,
                          .seconds = 0.6f});
            noiseBurst(out, first, rng,
                       {.cutoff = 900,
                        .resonance = 0.2f,
                        .highPass = false,
                        .ampTime = 0.5f,
                        .gain = 1.1f * v,
                        .seconds = 3.0f,
                        .width = 0.7f});
            noiseBurst(out, first, rng,
                       {.cutoff = 4000,
                        .resonance = 0.05f,
                        .highPass = true,
                        .ampTime = 0.03f,
                        .gain = 0.6f * v,
                        .seconds = 0.2f,
                        .width = 0.5f});
            break;
        case Sound::riser:
            // Spanning sounds take their duration from hit.length; with the default length of 0
            // they produce nothing.
            sweptNoise(out, first, rng, static_cast<float>(hit.length), 300.0f, 9000.0f, 0.9f * v,
                       [](float p) { return p * p * p; });
            break;
        case Sound::swell:
            // A reversed cymbal: rises steeply and stops dead at the end of its length.
            sweptNoise(out, first, rng, static_cast<float>(hit.length), 2500.0f, 8000.0f, 1.0f * v,
                       [](float p) { return std::pow(p, 4.0f); });
            break;
        case Sound::glitch:
            glitch(out, first, rng, static_cast<float>(hit.length), 0.9f * v);
            break;
        case Sound::whoosh:
            // sin(π√p) peaks at p = 0.25 and returns to silence at the end, while the band falls
            // from 5 kHz to 400 Hz.
            sweptNoise(out, first, rng, static_cast<float>(hit.length), 5000.0f, 400.0f, 0.8f * v,
                       [](float p) { return std::sin(3.14159265f * std::sqrt(p)); });
            break;
    }
}
