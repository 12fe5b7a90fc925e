#pragma once

#include "matrix/Vec4.h"

struct Object;

// Tints the three faces of the cube-corner shape on the beats of the music: five hits in
// every bar of 3.378 s, each blending from one palette colour to the next over 0.25 s.
// The clock starts at the first call. At most one beat advances per call, so a clock that
// jumps far ahead catches up one beat per frame; after twelve beats the colour stays.
class BeatColours {
public:
    static constexpr int numBeats = 50;
    static constexpr int numPlayed = 12;
    static constexpr int numColours = 4;

    BeatColours();

    // Writes the colour for `time` into the faces of `shape` (triangles 0-3, 4-7, 8-11).
    void apply(double time, Object& shape);

    int beatIndex() const { return now.index; }
    static Vec4 paletteColour(int i);

    float beats[numBeats];

    // The clock's start and the beat playing; the faces keep the colour last written.
    struct State {
        double firstTime = -1;
        int index = 0;
    };
    const State& state() const { return now; }
    void restore(const State& state) { now = state; }

private:
    static void setFaces(Object& shape, const Vec4& colour);

    State now;
};
