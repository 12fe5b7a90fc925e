#pragma once

#include <optional>
#include <vector>

#include "util/DemoClock.h"

// The command line, read once at start-up into plain values that main hands down. What each
// option does is written out for the user in Usage.
struct DemoOptions {
    // After the launcher dialog; with its default choices and no dialog (-batch); or with
    // no window, no display server and no sound at all (-headless).
    enum class Mode { launcher, batch, headless };

    struct Size {
        int width, height;
    };
    // -size takes each side from the least to the most, in even numbers (the H.264 encoder
    // takes no odd side). The most a frame is ever drawn at: 8K and more.
    static constexpr int leastSide = 16, mostSide = 8192;
    // A frame's size without a window to take it from.
    static constexpr Size headlessSize{1280, 720};
    // The capture clock's rates: from a picture a second to twice a fast monitor's.
    static constexpr int leastFps = 1, mostFps = 240;
    // The latest time -seek and -until take: the demo's length rounded up to the hundredth
    // of a second, as messages print it, so that every time up to the end as printed lands
    // on the last frame.
    static const double latestTime;

    Mode mode = Mode::launcher;
    bool help = false;     // -h, --help
    bool version = false;  // --version
    bool info = false;     // --info

    // The arguments left for the launcher window's show call: the program's name and the
    // window switches that FLTK knows (-geometry, -scheme, ...), null-terminated like argv.
    std::vector<char*> toolkitArguments;

    // Argument 1 read as a decimal integer (leading blanks and a sign allowed, 0 when no
    // number is there), limited to the range of int so that an out-of-range number stays
    // out of range instead of wrapping.
    int startScene = 0;
    bool startSceneGiven = false;  // argument 1 held a number

    const char* captureFile = nullptr;  // the file after the last "-capture"
    const char* preset = nullptr;       // -preset: one of Capture::presets; none: its default
    std::optional<int> crf;             // -crf N: Capture::leastCrf .. mostCrf
    std::optional<int> fps;             // -fps N: the capture clock's rate, leastFps .. mostFps
    bool lossless = false;              // -lossless: FFV1 and FLAC in a .mkv file
    bool silent = false;                // -silent: a capture without sound
    std::optional<double> seek;         // demo seconds, 0 .. latestTime
    std::optional<double> until;        // demo seconds, seek .. latestTime

    // What the launcher would otherwise choose (-batch and -headless only).
    std::optional<Size> size;    // -size WxH
    std::optional<int> samples;  // -samples N: 0, 2, 4 or 8
    bool lowQuality = false;     // -lowq
    // -studio: keys that pause, step and move the demo, and shaders reloaded as they change.
    bool studio = false;
    const char* shotsFolder = nullptr;  // -shots: where the studio saves its pictures

    // The capture clock's rate: -fps's, or the demo's own.
    DemoClock::Rate rate() const { return {fps.value_or(DemoClock::framesPerSecond)}; }

    // Reads the arguments. A malformed option, an unknown one, or options that do not go
    // together end the program with a message and status 1, before anything starts. The
    // start scene's range is checked later, by the demo.
    static DemoOptions parse(int argc, char** argv);
};
