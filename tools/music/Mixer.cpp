/*
 * Renders the score into a stereo mix. A ducking envelope is built once from kicks and impacts.
 * The parts are then rendered group by group into one scratch bus, and `finish` folds each group
 * into the mix and into a shared reverb send. The patch factories and cutoff automations are fixed
 * settings for the parts. The reverb runs last on the accumulated send, and its output is summed
 * into the mix; because `finish` clears the bus, each group must be finished before the next one
 * renders.
 */
#include "Mixer.h"

#include <algorithm>
#include <cmath>

#include "Automation.h"
#include "Delay.h"
#include "Drums.h"
#include "Patch.h"
#include "PictureCues.h"
#include "Reverb.h"
#include "Score.h"
#include "StereoBuffer.h"
#include "Voice.h"

namespace {

Patch padPatch() {
    Patch p;
    p.saws = 5;
    p.detuneCents = 28;
    p.stereoWidth = 0.8f;
    p.cutoff = 2200;
    p.keyTrack = 0.3f;
    p.resonance = 0.15f;
    p.attack = 0.25f;
    p.decay = 1.0f;
    p.sustain = 0.8f;
    p.release = 0.35f;
    p.gain = 0.22f;
    return p;
}

Patch bassPatch() {
    Patch p;
    p.squareLevel = 0.3f;
    p.subLevel = 0.9f;
    p.cutoff = 280;
    p.filterEnv = 1400;
    p.filterDecay = 0.07f;
    p.resonance = 0.35f;
    p.attack = 0.003f;
    p.decay = 0.25f;
    p.sustain = 0.75f;
    p.release = 0.05f;
    p.drive = 1.0f;
    p.gain = 0.55f;
    return p;
}

Patch leadPatch() {
    Patch p;
    p.saws = 3;
    p.detuneCents = 14;
    p.stereoWidth = 0.3f;
    p.squareLevel = 0.4f;
    p.cutoff = 3500;
    p.keyTrack = 0.5f;
    p.filterEnv = 3000;
    p.filterDecay = 0.25f;
    p.resonance = 0.25f;
    p.attack = 0.01f;
    p.decay = 0.4f;
    p.sustain = 0.7f;
    p.release = 0.25f;
    p.vibratoDepth = 0.15f;
    p.vibratoRate = 5.5f;
    p.glideFrom = -0.6f;
    p.gain = 0.3f;
    return p;
}

Patch arpPatch() {
    Patch p;
    p.squareLevel = 0.6f;
    p.sawLevel = 0.6f;
    p.cutoff = 1200;
    p.keyTrack = 0.4f;
    p.filterEnv = 3500;
    p.filterDecay = 0.05f;
    p.resonance = 0.45f;
    p.attack = 0.002f;
    p.decay = 0.12f;
    p.sustain = 0.15f;
    p.release = 0.08f;
    p.gain = 0.22f;
    return p;
}

Patch pluckPatch() {
    Patch p;
    p.sawLevel = 0;
    p.squareLevel = 0.8f;
    p.cutoff = 800;
    p.keyTrack = 0.5f;
    p.filterEnv = 2500;
    p.filterDecay = 0.12f;
    p.resonance = 0.3f;
    p.attack = 0.002f;
    p.decay = 0.3f;
    p.sustain = 0.0f;
    p.release = 0.2f;
    p.pan = -0.35f;
    p.gain = 0.3f;
    return p;
}

Patch stabPatch() {
    Patch p;
    p.saws = 5;
    p.detuneCents = 35;
    p.stereoWidth = 0.9f;
    p.cutoff = 2500;
    p.filterEnv = 6000;
    p.filterDecay = 0.12f;
    p.attack = 0.002f;
    p.decay = 0.3f;
    p.sustain = 0.3f;
    p.release = 0.15f;
    p.gain = 0.22f;
    return p;
}

// Filter openings and closings that shape the sections (multiplies the patches' cutoffs).
// Many turn just before a cue: the scene changes, the lattice's first beat, the bridge's
// flash and burst.
using picture::bridge;
using picture::secondScene;
// Offset of 50 ms that places an automation point just before a cue, paired with a point at the
// cue itself for a sudden change.
constexpr double justBefore = 0.05;
constexpr double firstBeatFlash = Cues::opening::beatFlashStart;
// Onset of the eighth beat flash, seven periods after the first.
constexpr double lastBeatFlash = firstBeatFlash + 7 * Cues::opening::beatFlashPeriod;
constexpr double flashLead = 0.076;

// Points are (time in seconds, cutoff multiplier). Pairs placed justBefore apart, such as 1.6 just
// before the bridge start and 0.35 at it, mark a sharp close at the cut.
const Automation padSweep{{0.0, 0.3f},
                          {6.6, 0.9f},
                          {firstBeatFlash - flashLead, 1.0f},
                          {lastBeatFlash - flashLead, 1.0f},
                          {Cues::secondSceneStart - justBefore, 0.2f},
                          {Cues::secondSceneStart, 0.35f},
                          {secondScene(Cues::patterns::rings.from) - justBefore, 0.45f},
                          {33.8, 1.0f},
                          {48.2, 0.8f},
                          {picture::latticeFirstBeat - 0.07, 1.5f},
                          {picture::latticeFirstBeat + 0.03, 0.6f},
                          {57.5, 1.0f},
                          {80.1, 0.9f},
                          {Cues::bridgeStart - justBefore, 1.6f},
                          {Cues::bridgeStart, 0.35f},
                          {101.1, 0.9f},
                          {118.3, 0.7f},
                          {bridge(Cues::bridge::flashStart) - justBefore, 1.8f},
                          {bridge(Cues::bridge::flashStart), 1.2f},
                          {bridge(Cues::bridge::burstFrom) - justBefore, 1.3f},
                          {146.5, 0.3f}};
const Automation arpSweep{{firstBeatFlash - flashLead, 0.5f},
                          {14.0, 1.2f},
                          {lastBeatFlash - flashLead, 1.4f},
                          {Cues::secondSceneStart - justBefore, 0.3f},
                          {secondScene(Cues::patterns::rings.from) - justBefore, 0.6f},
                          {33.8, 1.0f},
                          {secondScene(Cues::patterns::scan.from) - justBefore, 0.6f},
                          {secondScene(Cues::patterns::lines.from) - justBefore, 1.3f},
                          {48.2, 0.7f},
                          {picture::latticeFirstBeat - 0.07, 2.0f},
                          {57.5, 0.6f},
                          {66.0, 1.3f},
                          {80.1, 0.8f},
                          {Cues::bridgeStart - justBefore, 2.0f},
                          {Cues::bridgeStart, 0.6f},
                          {118.3, 0.6f},
                          {bridge(Cues::bridge::flashStart) - justBefore, 2.2f},
                          {bridge(Cues::bridge::flashStart), 1.0f},
                          {bridge(Cues::bridge::burstFrom) - 0.45, 1.6f}};

// Renders each note of a part with one patch; the default null curve passes no cutoff automation.
void renderPart(StereoBuffer& bus, const std::vector<Note>& notes, const Patch& patch,
                const CutoffCurve& curve = nullptr) {
    for (const Note& note : notes) renderNote(bus, patch, note, curve);
}

// Per-sample ducking depth 0 … 1 that follows every kick and impact, for the pumping mix.
std::vector<float> kickEnvelope(const Score& score, size_t frames) {
    std::vector<float> envelope(frames, 0.0f);
    // Each hit rises linearly to its strength over 4 ms, then decays with a 90 ms time constant,
    // over 0.35 s in all. For example, 90 ms after the rise a full-strength hit is at about 0.37.
    auto follow = [&](double time, float strength) {
        long first = StereoBuffer::index(time);
        const long span = static_cast<long>(0.35 * sampleRate),
                   attack = static_cast<long>(0.004 * sampleRate);
        const float release = std::exp(-1.0f / (0.09f * sampleRate));
        float shape = 0;
        for (long i = 0; i < span; ++i) {
            shape =
                i < attack ? static_cast<float>(i) / static_cast<float>(attack) : shape * release;
            long n = first + i;
            // Samples outside the buffer are skipped. Overlapping hits take the larger value
            // rather than summing, so the depth stays within 0 … 1.
            if (n >= 0 && static_cast<size_t>(n) < frames)
                envelope[n] = std::max(envelope[n], shape * strength);
        }
    };
    for (const Hit& h : score.drums)
        if (h.sound == Sound::kick) follow(h.time, std::min(1.0f, h.velocity));
    for (const Hit& h : score.effects)
        if (h.sound == Sound::impact) follow(h.time, 1.0f);
    return envelope;
}

}  // namespace

void renderMix(const Score& score, StereoBuffer& mix) {
    const size_t frames = mix.frames();
    const std::vector<float> pump = kickEnvelope(score, frames);
    StereoBuffer bus(frames), send(frames);
    // Each hit takes the next seed across drums and effects, so its noise differs from its
    // neighbours' but the whole render repeats. Reordering the loops changes every seed after the
    // change.
    unsigned seed = 1;

    // Buses are rendered one after another into the same scratch buffer to keep memory small.
    // Ducks the bus, adds it to the mix and the reverb send, and clears it, in one pass.
    auto finish = [&](float level, float reverbSend, float duckDepth) {
        for (size_t i = 0; i < frames; ++i) {
            // Ducked gain: for the bass (level 0.6, depth 0.7), a full pump leaves 0.6·0.3 = 0.18.
            float gain = level * (1.0f - duckDepth * pump[i]);
            float l = bus.left[i] * gain, r = bus.right[i] * gain;
            mix.left[i] += l;
            mix.right[i] += r;
            send.left[i] += l * reverbSend;
            send.right[i] += r * reverbSend;
            // Cleared here so the next group starts from silence, since renderHit adds into
            // whatever the bus holds.
            bus.left[i] = bus.right[i] = 0.0f;
        }
    };

    for (const Hit& h : score.drums)
        if (h.sound == Sound::kick) renderHit(bus, h, seed++);
    // Kicks get their own bus: dry, with no reverb send and no ducking, at level 0.55.
    finish(0.55f, 0.0f, 0.0f);
    for (const Hit& h : score.drums)
        if (h.sound != Sound::kick) renderHit(bus, h, seed++);
    finish(0.8f, 0.12f, 0.0f);
    for (const Hit& h : score.effects) renderHit(bus, h, seed++);
    finish(0.6f, 0.3f, 0.0f);

    // Bass is ducked hardest (0.7) against the pump and sent to no reverb.
    renderPart(bus, score.bass, bassPatch());
    finish(0.6f, 0.0f, 0.7f);
    renderPart(bus, score.pad, padPatch(), padSweep);
    renderPart(bus, score.stabs, stabPatch());
    finish(1.0f, 0.35f, 0.6f);
    renderPart(bus, score.lead, leadPatch());
    // The delay runs on the lead bus before finish, so its echoes are ducked and sent to the
    // reverb along with the dry lead.
    pingPongDelay(bus, 0.356, 0.35f, 0.3f);
    finish(1.1f, 0.3f, 0.2f);
    renderPart(bus, score.arp, arpPatch(), arpSweep);
    renderPart(bus, score.pluck, pluckPatch());
    pingPongDelay(bus, 0.356, 0.4f, 0.35f);
    finish(1.0f, 0.3f, 0.4f);
    // Bells alternate sides by index: even ones at -0.45, odd ones at +0.45.
    for (size_t i = 0; i < score.bells.size(); ++i)
        renderBell(bus, score.bells[i], 0.35f, i % 2 ? 0.45f : -0.45f, 0.5f);
    pingPongDelay(bus, 0.45, 0.45f, 0.45f);
    finish(0.9f, 0.5f, 0.0f);

    Reverb reverb(0.85f, 0.4f);
    reverb.process(send);
    // The processed send is summed into the mix at unity gain.
    send.mixInto(mix, 1.0f);
}
