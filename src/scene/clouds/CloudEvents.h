#pragma once

// The music-timed events of the opening scene as functions of demo time. Every window
// includes both of its bounds unless said otherwise.
class CloudEvents {
public:
    // Field 1 jitters up and down.
    static bool shiverOn(double t);
    // Field 1 darkens and a moving fifth of its particles take a palette colour.
    static bool flashOn(double t);
    // The pattern projected on the clouds (1 ... 5), or 0 when none is.
    static int patternAt(double t);
};
