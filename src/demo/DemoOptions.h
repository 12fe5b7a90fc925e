#pragma once

#include <optional>
#include <vector>

// The command line, read once at start-up into plain values that main hands down.
//
//   velkaro [SCENE] [-capture FILE] [-seek T] [-until T]
//
// SCENE (argument 1) starts the demo at that scene; -capture records every frame; -seek
// starts the demo at demo time T as if it had played from the beginning; -until ends it
// after the frame at T. -seek plays the whole demo's timeline, so it wins over SCENE.
struct DemoOptions {
    // The arguments left for the launcher window's show call, where FLTK reads its own
    // window switches (-geometry, -scheme, ...): the program's name and whatever is not the
    // demo's own, null-terminated like argv. FLTK prints its usage for any argument it does
    // not know, so the scene and the demo's options are not passed on.
    std::vector<char*> toolkitArguments;

    // Argument 1 read as a decimal integer (leading blanks and a sign allowed, 0 when no
    // number is there), limited to the range of int so that an out-of-range number stays
    // out of range instead of wrapping.
    int startScene = 0;
    bool startSceneGiven = false;  // argument 1 held a number

    const char* captureFile = nullptr;  // the file after the last "-capture"
    std::optional<double> seek;         // demo seconds, 0 .. DemoClock::length
    std::optional<double> until;        // demo seconds, seek .. DemoClock::length

    // Reads the arguments; a malformed option ends the program with a message and status 1,
    // before any window opens. The start scene's range is checked later, by the demo.
    static DemoOptions parse(int argc, char** argv);
};
