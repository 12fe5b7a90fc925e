/*
 * Builders that append one part's notes or hits to a Score, one bar or span at a time. Times come
 * from the Grid, either as `grid.at(bar, beat)` or as `grid.origin + beat * grid.beat`, and
 * lengths given in beats are scaled by `grid.beat`. Pitches are MIDI note numbers stored as
 * floats, and chord tones are mostly played an octave up. The phrase helpers return reshaped
 * MelodyNote lists for `melody` to place. Only `padChord` changes notes already in the score; the
 * others just append.
 */
#include "Parts.h"

#include <algorithm>
#include <cmath>

#include "Chord.h"
#include "Grid.h"
#include "Score.h"

// A tie needs a pad note of the same pitch that ends within 0.005 of this start; with tones
// {57,60,64} then {57,62,65}, the 57 is lengthened and only 62 and 65 are added. Only the first
// match is extended.
void padChord(Score& score, const Chord& chord, double start, double length, float velocity) {
    for (int tone : chord.tones) {
        // A tone the previous chord already holds is tied over rather than struck again.
        auto tied = std::find_if(score.pad.begin(), score.pad.end(), [&](const Note& n) {
            return n.pitch == static_cast<float>(tone) &&
                   std::fabs(n.start + n.length - start) < 0.005;
        });
        if (tied != score.pad.end())
            tied->length += length;
        else
            score.pad.push_back({start, length, static_cast<float>(tone), velocity});
    }
}

void bassBar(Score& score, const Grid& grid, int bar, const Chord& chord, BassStyle style,
             float velocity) {
    // The bass plays the chord root an octave up; each style fills one four-beat bar.
    const float root = static_cast<float>(chord.root + 12);
    auto note = [&](double beat, double length, float pitch, float v) {
        score.bass.push_back({grid.at(bar, beat), length * grid.beat, pitch, v * velocity});
    };
    switch (style) {
        case BassStyle::sustain: note(0, 3.9, root, 1.0f); break;
        // Eighth notes with the offbeats at 1.0 and the downbeats at 0.8; e = 3 and 7 jump an
        // octave up.
        case BassStyle::pump:
            for (int e = 0; e < 8; ++e)
                note(e * 0.5, 0.42, root + (e % 4 == 3 ? 12 : 0), e % 2 ? 1.0f : 0.8f);
            break;
        case BassStyle::rolling:
            for (int s = 0; s < 16; ++s) {
                // A sixteenth-note octave figure with a fifth (7 semitones) on the fifteenth step;
                // steps on the beat are slightly softer.
                static const int octave[16] = {0, 0, 12, 0, 0, 12, 0, 12,
                                               0, 0, 12, 0, 0, 12, 7, 12};
                note(s * 0.25, 0.2, root + octave[s], s % 4 == 0 ? 0.85f : 1.0f);
            }
            break;
        case BassStyle::halfTime:
            note(0, 1.4, root, 1.0f);
            note(1.5, 0.45, root + 12, 0.8f);
            note(2.5, 0.45, root, 0.9f);
            note(3, 0.9, root + 7, 0.85f);
            break;
    }
}

// Beats count from the grid origin, not from a bar. Needs at least one chord tone and `octaves` of
// at least 1, since both divide; with three tones and two octaves, step 4 plays tones[1] + 24. The
// 1e-6 margin keeps rounding in the running sum from adding a step at `toBeat`.
void arpeggio(std::vector<Note>& part, const Grid& grid, double fromBeat, double toBeat,
              const Chord& chord, double stepBeats, int octaves, float velocity) {
    const int tones = static_cast<int>(chord.tones.size());
    int step = 0;
    for (double beat = fromBeat; beat < toBeat - 1e-6; beat += stepBeats, ++step) {
        // Up through the voicing, octave by octave, then back to the bottom.
        int index = step % (tones * octaves);
        float pitch = static_cast<float>(chord.tones[index % tones] + 12 * (index / tones) + 12);
        // Notes sound for 80% of the step, so repeated pitches re-strike audibly.
        float accent = step % 4 == 0 ? 1.0f : 0.75f;
        part.push_back({grid.origin + beat * grid.beat, stepBeats * grid.beat * 0.8, pitch,
                        velocity * accent});
    }
}

// Hats come on sixteenths, with s % 4 == 2 (the eighth offbeats) loudest; odd bars add an open hat
// at beat 3.5.
void drumBar(Score& score, const Grid& grid, int bar, DrumStyle style, float velocity) {
    auto at = [&](Sound sound, double beat, float v) {
        score.drums.push_back({sound, grid.at(bar, beat), v * velocity});
    };
    switch (style) {
        case DrumStyle::full:
            for (int b = 0; b < 4; ++b) at(Sound::kick, b, 1.0f);
            at(Sound::clap, 1, 0.9f);
            at(Sound::clap, 3, 0.9f);
            for (int s = 0; s < 16; ++s)
                at(Sound::closedHat, s * 0.25, s % 4 == 2 ? 0.9f : (s % 2 ? 0.35f : 0.25f));
            if (bar % 2 == 1) at(Sound::openHat, 3.5, 0.6f);
            break;
        case DrumStyle::pulse:
            for (int b = 0; b < 4; ++b) {
                at(Sound::kick, b, 1.0f);
                at(Sound::closedHat, b + 0.5, 0.8f);
            }
            break;
        case DrumStyle::halfTime:
            at(Sound::kick, 0, 1.0f);
            at(Sound::kick, 2.5, 0.8f);
            at(Sound::snare, 2, 0.9f);
            for (int e = 0; e < 8; ++e) at(Sound::closedHat, e * 0.5, e % 2 ? 0.7f : 0.4f);
            break;
        case DrumStyle::hats:
            for (int e = 0; e < 8; ++e) at(Sound::closedHat, e * 0.5, e % 2 ? 0.7f : 0.3f);
            break;
        case DrumStyle::sparse:
            at(Sound::kick, 0, 0.9f);
            at(Sound::closedHat, 1.5, 0.5f);
            at(Sound::closedHat, 3.5, 0.5f);
            break;
    }
}

// Phrase beats count from `bar` and may run past beat 4, so one call can place a multi-bar phrase;
// notes sound for 92% of their written length.
void melody(std::vector<Note>& part, const Grid& grid, int bar,
            const std::vector<MelodyNote>& phrase, int transpose, float velocity) {
    for (const MelodyNote& m : phrase)
        part.push_back({grid.at(bar, m.beat), m.length * grid.beat * 0.92,
                        static_cast<float>(m.pitch + transpose), velocity});
}

// Writes four offbeats times the chord's tone count; the second and fourth offbeats are at full
// level, the others at 0.8.
void offbeatStabs(Score& score, const Grid& grid, int bar, const Chord& chord, float velocity) {
    for (int beat = 0; beat < 4; ++beat)
        for (int tone : chord.tones)
            score.stabs.push_back({grid.at(bar, beat + 0.5), 0.2 * grid.beat,
                                   static_cast<float>(tone + 12),
                                   velocity * (beat % 2 ? 1.0f : 0.8f)});
}

void drumFill(Score& score, const Grid& grid, int bar, float velocity) {
    // Three strokes and a sixteenth of air, so the downbeat after it lands clean.
    for (int s = 0; s < 3; ++s) {
        // Strokes at beats 3, 3.25 and 3.5, with snare levels rising 0.6, 0.75, 0.9.
        double time = grid.at(bar, 3 + s * 0.25);
        score.drums.push_back({Sound::snare, time, velocity * (0.6f + 0.15f * s)});
        // The last field is pitch: the tom drops 0, 4 and 8 for the three strokes, while the
        // length stays 0.
        score.drums.push_back({Sound::tom, time, velocity * 0.6f, 0, static_cast<float>(-4 * s)});
    }
}

// Assumes four beats per bar; a note is kept by its start alone, so a note that begins before
// `fromBar` and rings into it is dropped.
std::vector<MelodyNote> phraseBars(const std::vector<MelodyNote>& phrase, int fromBar, int toBar) {
    std::vector<MelodyNote> bars;
    for (const MelodyNote& m : phrase)
        if (m.beat >= fromBar * 4 && m.beat < toBar * 4)
            bars.push_back({m.beat - fromBar * 4, m.length, m.pitch});
    return bars;
}

std::vector<MelodyNote> harmony(const std::vector<MelodyNote>& phrase, int steps) {
    static const int scale[7] = {0, 2, 3, 5, 7, 8, 10};  // A natural minor from A
    std::vector<MelodyNote> moved;
    for (const MelodyNote& m : phrase) {
        // Floor division of the offset from 57: for fromA = -1 the octave is -1 with a remainder
        // of 11.
        int fromA = m.pitch - 57, octave = fromA >= 0 ? fromA / 12 : -((11 - fromA) / 12);
        int degree = 0;
        while (degree < 6 && scale[degree + 1] <= fromA - octave * 12) ++degree;
        int target = degree + steps,
            targetOctave = octave + (target >= 0 ? target / 7 : -((6 - target) / 7));
        // Pitch 60 (degree 2) moved by -2 gives target 0 and pitch 57; a negative target such as
        // -1 wraps to degree 6 an octave down, giving 55.
        int pitch = 57 + targetOctave * 12 + scale[((target % 7) + 7) % 7];
        moved.push_back({m.beat, m.length, pitch});
    }
    return moved;
}

void snareRoll(Score& score, const Grid& grid, double fromBeat, double toBeat, float velocity) {
    // The span is split into four equal quarters, each with its own step in beats.
    const double span = toBeat - fromBeat;
    for (int quarter = 0; quarter < 4; ++quarter) {
        static const double steps[4] = {0.5, 0.25, 0.25, 0.125};
        double step = steps[quarter];
        double begin = fromBeat + span * quarter / 4, end = fromBeat + span * (quarter + 1) / 4;
        for (double beat = begin; beat < end - 1e-6; beat += step) {
            // Level rises with the square of progress, from 0.35 of `velocity` toward 1.0; over an
            // 8-beat span, the hit at beat 4 gets about 0.51.
            float progress = static_cast<float>((beat - fromBeat) / span);
            score.drums.push_back({Sound::snare, grid.origin + beat * grid.beat,
                                   velocity * (0.35f + 0.65f * progress * progress)});
        }
    }
}

void hit(Score& score, Sound sound, double time, float velocity, double length, float pitch) {
    // The listed effect sounds go to `effects` and every other sound to `drums`, keeping the two
    // lists apart.
    bool isEffect = sound == Sound::riser || sound == Sound::swell || sound == Sound::glitch ||
                    sound == Sound::whoosh || sound == Sound::impact;
    (isEffect ? score.effects : score.drums).push_back({sound, time, velocity, length, pitch});
}

// Every element lands at the same `time`; the stab tones are an octave up with a fixed length of
// 0.35.
void accent(Score& score, double time, const Chord& chord, float velocity, bool crash) {
    hit(score, Sound::impact, time, velocity);
    hit(score, Sound::kick, time, velocity);
    if (crash) hit(score, Sound::crash, time, velocity);
    for (int tone : chord.tones)
        score.stabs.push_back({time, 0.35, static_cast<float>(tone + 12), velocity});
}
