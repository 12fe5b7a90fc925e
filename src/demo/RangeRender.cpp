/*
 * Writes the shell lines that render a range of capture-clock frames. time turns a frame into the
 * seconds text that -seek and -until take, and video names the output from the two ends. Each
 * command is an optional env prefix, then the program or the segments script with its flags, and
 * Capture::commandLine turns those words into one line.
 */
#include "demo/RangeRender.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "util/DemoClock.h"
#include "video/Capture.h"

namespace {

using Words = std::vector<std::string>;

// The variables that are set (NAME=value) as env's arguments: a word that the shell must
// quote no longer reads as an assignment, an argument of env still does.
Words environment(std::initializer_list<std::string> variables) {
    Words words;
    for (const std::string& variable : variables)
        if (variable.back() != '=') words.push_back(variable);
    if (!words.empty()) words.insert(words.begin(), "env");
    return words;
}

void append(Words& words, std::initializer_list<std::string> more) {
    words.insert(words.end(), more);
}

}  // namespace

std::string RangeRender::time(long frame) {
    // The frame's time goes through DemoClock::landingMillis, so the text is one that lands on
    // this frame again: 63300 ms prints as 63.300.
    const long millis = DemoClock::landingMillis(frame * DemoClock::framePeriod);
    char text[24];
    std::snprintf(text, sizeof text, "%ld.%03ld", millis / 1000, millis % 1000);
    return text;
}

std::string RangeRender::video() const {
    return "velkaro-" + time(first) + "-" + time(last) + ".mp4";
}

std::string RangeRender::headlessCommand() const {
    Words words = environment({"VELKARO_DATA=" + dataFolder});
    append(words, {program, "-headless", "-size", size(), "-samples", std::to_string(samples)});
    if (lowQuality) words.push_back("-lowq");
    append(words, {"-seek", time(first), "-until", time(last), "-capture", video()});
    return Capture::commandLine(words);
}

std::string RangeRender::segmentsCommand() const {
    Words words = environment({"VELKARO_BINARY=" + program, "VELKARO_DATA=" + dataFolder});
    append(words,
           {"scripts/render-segments.sh", "--size", size(), "--samples", std::to_string(samples)});
    if (lowQuality) words.push_back("--lowq");
    append(words, {"--from", time(first), "--until", time(last), video()});
    return Capture::commandLine(words);
}

std::string RangeRender::size() const {
    return std::to_string(width) + "x" + std::to_string(height);
}
