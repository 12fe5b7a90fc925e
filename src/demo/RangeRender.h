#pragma once

#include <string>

// A render of frames `first` to `last` of the capture clock, both included, as the studio
// draws them: the demo's size, samples and quality, and the data folder it was given. Written
// out as the commands that make it, the demo run headless or split into segments by
// scripts/render-segments.sh (from the project's folder), each one line for a shell.
struct RangeRender {
    std::string program;     // the demo's own file
    std::string dataFolder;  // VELKARO_DATA as the studio had it, or empty
    int width = 0, height = 0;
    int samples = 0;
    bool lowQuality = false;
    long first = 0, last = 0;

    // The video's name, from the times that -seek and -until take: velkaro-063.300-065.000.mp4.
    std::string video() const;
    std::string headlessCommand() const;
    std::string segmentsCommand() const;

    // The time that -seek and -until take for `frame`, in seconds to the millisecond.
    static std::string time(long frame);

private:
    std::string size() const;  // WIDTHxHEIGHT
};
