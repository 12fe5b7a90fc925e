#pragma once

#include <vector>

#include "Hit.h"

struct Chord;
struct Grid;
struct Note;
struct Score;

// A melody note in beats from the start of its phrase.
struct MelodyNote {
    double beat;
    double length;
    int pitch;
};

enum class BassStyle { sustain, pump, rolling, halfTime };
enum class DrumStyle { full, pulse, halfTime, hats, sparse };

// Building blocks for the sections: each writes one bar (or span) of one part into the score.
void padChord(Score& score, const Chord& chord, double start, double length, float velocity);
void bassBar(Score& score, const Grid& grid, int bar, const Chord& chord, BassStyle style,
             float velocity);
void arpeggio(std::vector<Note>& part, const Grid& grid, double fromBeat, double toBeat,
              const Chord& chord, double stepBeats, int octaves, float velocity);
void drumBar(Score& score, const Grid& grid, int bar, DrumStyle style, float velocity);
void melody(std::vector<Note>& part, const Grid& grid, int bar,
            const std::vector<MelodyNote>& phrase, int transpose, float velocity);
// Bars [fromBar, toBar) of a phrase, moved to start at beat 0.
std::vector<MelodyNote> phraseBars(const std::vector<MelodyNote>& phrase, int fromBar, int toBar);
// The phrase moved by scale steps within A minor (-2 is a third below), for harmony lines.
std::vector<MelodyNote> harmony(const std::vector<MelodyNote>& phrase, int steps);
// Chord stabs on the eighth-note offbeats of one bar, the lift of the busiest sections.
void offbeatStabs(Score& score, const Grid& grid, int bar, const Chord& chord, float velocity);
// A snare-and-tom fill on the last beat of the bar, ending a phrase.
void drumFill(Score& score, const Grid& grid, int bar, float velocity);
// A crescendo snare roll over the span: eighths, then sixteenths, then 32nds in the last quarter.
void snareRoll(Score& score, const Grid& grid, double fromBeat, double toBeat, float velocity);
void hit(Score& score, Sound sound, double time, float velocity, double length = 0,
         float pitch = 0);
// The big accent: impact, kick, a chord stab and (unless a crash would mask what follows) a crash.
void accent(Score& score, double time, const Chord& chord, float velocity, bool crash = true);
