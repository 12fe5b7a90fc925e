#pragma once

#include <vector>

// A chord as the parts use it: a bass root and a voicing for pads and arpeggios (MIDI pitches).
struct Chord {
    int root;
    std::vector<int> tones;
};

namespace chords {
inline const Chord aMinor9{33, {57, 60, 64, 67, 71}};
inline const Chord fMajor7{29, {53, 57, 60, 64, 67}};
inline const Chord cAdd9{36, {55, 60, 62, 64, 67}};
inline const Chord gMajor{31, {55, 59, 62, 67, 71}};
inline const Chord eMinor7{28, {55, 59, 62, 64, 67}};
inline const Chord dMinor9{38, {50, 53, 57, 60, 64}};
inline const Chord eSus4{28, {57, 59, 64, 69}};
inline const Chord eMajor{28, {56, 59, 64, 68}};
}  // namespace chords
