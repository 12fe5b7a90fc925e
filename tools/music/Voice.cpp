#include "Voice.h"

#include <algorithm>
#include <cmath>

#include "Note.h"
#include "Oscillators.h"
#include "Patch.h"
#include "StereoBuffer.h"
#include "Svf.h"

namespace {

constexpr int controlPeriod = 32;
constexpr int maxSaws = 7;

float softClip(float x) { return x / (1.0f + std::fabs(x)); }

// Equal-power pan gains.
void panGains(float pan, float& l, float& r) {
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    l = std::cos(angle);
    r = std::sin(angle);
}

// Linear attack, exponential decay to sustain, exponential release after the note ends.
class Envelope {
public:
    Envelope(float attack, float decay, float sustain, float release, double length)
        : attackStep(1.0f / std::max(attack * sampleRate, 1.0f)),
          decayCoef(std::exp(-1.0f / std::max(decay * sampleRate, 1.0f))),
          releaseCoef(std::exp(-1.0f / std::max(release * sampleRate, 1.0f))),
          sustainLevel(sustain),
          gateSamples(static_cast<long>(length * sampleRate)) {}

    float next(long i) {
        if (i >= gateSamples) {
            value *= releaseCoef;
        } else if (attacking) {
            value += attackStep;
            if (value >= 1.0f) {
                value = 1.0f;
                attacking = false;
            }
        } else {
            value = sustainLevel + (value - sustainLevel) * decayCoef;
        }
        return value;
    }

private:
    float attackStep, decayCoef, releaseCoef, sustainLevel;
    long gateSamples;
    float value = 0;
    bool attacking = true;
};

// The note's detuned saws, spread across the stereo field when the patch asks for it.
class SawStack {
public:
    SawStack(const Patch& patch, float pitch)
        : count(std::clamp(patch.saws, 1, maxSaws)),
          stereo(count > 1 && patch.stereoWidth > 0),
          gain(patch.sawLevel / std::sqrt(static_cast<float>(count))) {
        for (int s = 0; s < count; ++s) {
            float spread =
                count == 1 ? 0.0f
                           : static_cast<float>(s) / static_cast<float>(count - 1) * 2.0f - 1.0f;
            ratios[s] = std::pow(2.0f, spread * patch.detuneCents * 0.5f / 1200.0f);
            // Fixed but different start phases keep the unison from phasing identically on
            // every note.
            double start = s * 0.618034 + pitch * 0.1;
            phases[s] = static_cast<float>(start - std::floor(start));
            panGains(patch.pan + spread * patch.stereoWidth, left[s], right[s]);
            left[s] *= gain;
            right[s] *= gain;
        }
    }

    // Voices without stereo spread run one filter and are panned afterwards.
    bool isStereo() const { return stereo; }

    // The next sample of every saw at base phase step `dt`, summed per side.
    void nextStereo(float dt, float& l, float& r) {
        for (int s = 0; s < count; ++s) {
            float v = next(s, dt);
            l += v * left[s];
            r += v * right[s];
        }
    }
    // The same summed into one channel, on top of `sum`.
    float nextMono(float dt, float sum) {
        for (int s = 0; s < count; ++s) sum += next(s, dt) * gain;
        return sum;
    }

private:
    float next(int s, float dtBase) {
        float dt = dtBase * ratios[s];
        float v = sawWave(phases[s], dt);
        phases[s] = wrapPhase(phases[s] + dt);
        return v;
    }

    int count;
    bool stereo;
    float gain;
    float phases[maxSaws], ratios[maxSaws], left[maxSaws], right[maxSaws];
};

// The pitch bend t seconds into the note, in semitones: the glide into it and the vibrato
// that fades in after its delay.
double bendAt(const Patch& patch, double t) {
    double semis = 0;
    if (patch.glideFrom != 0 && t < patch.glideTime * 4)
        semis += patch.glideFrom * std::exp(-t / patch.glideTime);
    if (patch.vibratoDepth > 0 && t > patch.vibratoDelay) {
        double fade = std::min(1.0, (t - patch.vibratoDelay) / 0.4);
        semis += patch.vibratoDepth * fade * std::sin(twoPi * patch.vibratoRate * t);
    }
    return semis;
}

// Soft saturation whose level barely moves with the drive.
float driven(float x, float drive) { return softClip(x * (1 + drive)) / (1 + drive * 0.5f); }

// One note's oscillators and filters, a sample at a time, before the amplitude envelope:
// saws and square through the filter, drive, then the sub-octave sine. Pitch and filter
// move at control rate.
class NoteVoice {
public:
    NoteVoice(const Patch& patch, const Note& note, const CutoffCurve& curve)
        : patch(patch),
          start(note.start),
          curve(curve),
          saws(patch, note.pitch),
          baseHz(midiToHz(note.pitch)),
          trackedCutoff(patch.cutoff *
                        std::pow(static_cast<float>(baseHz / 261.63), patch.keyTrack)) {
        panGains(patch.pan, centreLeft, centreRight);
    }

    // Tunes pitch and filter for `t` seconds into the note.
    void control(double t) {
        dtBase = static_cast<float>(baseHz * std::pow(2.0, bendAt(patch, t) / 12.0) / sampleRate);
        float cutoff =
            trackedCutoff + patch.filterEnv * std::exp(-static_cast<float>(t) / patch.filterDecay);
        if (curve) cutoff *= curve(start + t);
        filterLeft.set(cutoff, patch.resonance, sampleRate);
        if (saws.isStereo()) filterRight.tuneLike(filterLeft);
    }

    void next(float& l, float& r) {
        float square = 0;
        if (patch.squareLevel > 0) {
            square = patch.squareLevel * squareWave(squarePhase, dtBase);
            squarePhase = wrapPhase(squarePhase + dtBase);
        }
        l = 0;
        r = 0;
        if (saws.isStereo()) {
            saws.nextStereo(dtBase, l, r);
            filterLeft.process(l + square * centreLeft);
            filterRight.process(r + square * centreRight);
            l = filterLeft.low;
            r = filterRight.low;
        } else {
            filterLeft.process(saws.nextMono(dtBase, square));
            l = filterLeft.low * centreLeft;
            r = filterLeft.low * centreRight;
        }
        if (patch.drive > 0) {
            l = driven(l, patch.drive);
            r = driven(r, patch.drive);
        }
        if (patch.subLevel > 0) {
            float sub = patch.subLevel * fastSine(subPhase);
            subPhase = wrapPhase(subPhase + dtBase * 0.5f);
            l += sub * centreLeft;
            r += sub * centreRight;
        }
    }

private:
    const Patch& patch;
    const double start;
    const CutoffCurve& curve;
    SawStack saws;
    const double baseHz;
    const float trackedCutoff;
    float centreLeft = 0, centreRight = 0;
    Svf filterLeft, filterRight;
    float squarePhase = 0, subPhase = 0;
    float dtBase = 0;
};

}  // namespace

void renderNote(StereoBuffer& out, const Patch& patch, const Note& note, const CutoffCurve& curve) {
    const long first = StereoBuffer::index(note.start);
    // The release is cut at about -43 dB, where the next notes hide it.
    const long total = static_cast<long>((note.length + patch.release * 5.0) * sampleRate);
    const long end = std::min<long>(total, static_cast<long>(out.frames()) - first);
    NoteVoice voice(patch, note, curve);
    Envelope amp(patch.attack, patch.decay, patch.sustain, patch.release, note.length);
    const float gain = patch.gain * note.velocity;
    float* left = out.left.data() + first;
    float* right = out.right.data() + first;
    for (long i = 0; i < end; ++i) {
        if (i % controlPeriod == 0) voice.control(static_cast<double>(i) / sampleRate);
        float l, r;
        voice.next(l, r);
        const float level = amp.next(i) * gain;
        left[i] += l * level;
        right[i] += r * level;
    }
}

void renderBell(StereoBuffer& out, const Note& note, float gain, float pan, float decay) {
    const long first = StereoBuffer::index(note.start);
    const long total = static_cast<long>((note.length + decay * 5.0) * sampleRate);
    const float hz = static_cast<float>(midiToHz(note.pitch));
    float l, r;
    panGains(pan, l, r);
    float carrier = 0, modulator = 0;
    const float dtCarrier = hz / sampleRate, dtModulator = hz * 3.5f / sampleRate;
    const float ampCoef = std::exp(-1.0f / (decay * sampleRate));
    const float indexCoef = std::exp(-1.0f / (decay * 0.25f * sampleRate));
    float amp = gain * note.velocity, index = 2.5f;
    for (long i = 0; i < total; ++i) {
        float attack = i < 64 ? static_cast<float>(i) / 64.0f : 1.0f;
        float phase = carrier + index * fastSine(modulator) * (1.0f / twoPi);
        float v = fastSine(phase - std::floor(phase)) * amp * attack;
        carrier = wrapPhase(carrier + dtCarrier);
        modulator = wrapPhase(modulator + dtModulator);
        amp *= ampCoef;
        index = 0.4f + (index - 0.4f) * indexCoef;
        out.add(first + i, v * l, v * r);
    }
}
