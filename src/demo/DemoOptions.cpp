/*
 * Turns argv into DemoOptions in one pass over every argument. An option that takes a value reads
 * the argument after it through a reader for that kind of value, and any malformed value ends the
 * program with a message. Arguments that are not the demo's options are offered to the toolkit,
 * which either takes them and their values or leaves them unknown, which is also fatal. After the
 * scan, checks across options reject combinations that do not go together, except when help,
 * version or info was asked for.
 */
#include "demo/DemoOptions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "gui/Launcher.h"
#include "gui/VideoOptions.h"
#include "util/DemoClock.h"
#include "util/Log.h"
#include "video/Capture.h"
#include "video/CaptureFormat.h"

// A length of 183.456 becomes ceil(18345.6) / 100 = 183.46, which is not less than the length, so
// a time typed exactly as it is printed is still accepted.
const double DemoOptions::latestTime = std::ceil(DemoClock::length * 100) / 100;

namespace {

bool is(const char* argument, const char* name) { return std::strcmp(argument, name) == 0; }

// Whether `text` is all decimal digits, at least one and at most `most`.
bool digits(const char* text, size_t most) {
    const size_t length = std::strlen(text);
    // strspn counts the leading digits, so the counts match only when every character is a digit:
    // "12a" gives 2 against a length of 3 and is rejected.
    return length >= 1 && length <= most && std::strspn(text, "0123456789") == length;
}

// Argument 1 as strtol reads it, clamped to int before narrowing: "4294967298" must not
// wrap around to a valid scene 2.
int readStartScene(const char* argument, bool& given) {
    char* end = nullptr;
    // strtol skips leading blanks and accepts a sign. When no digits are present it leaves end at
    // argument, so "-batch" yields 0 with given false, while "-3" yields -3 with given true;
    // startAt rejects that later.
    const long value = std::strtol(argument, &end, 10);
    given = end != argument;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// A time in demo seconds, written as decimal seconds ("12", "12.5", ".5"): not a sign, an
// exponent, a hexadecimal number or an infinity, which strtod would read as well.
double readTime(const char* option, const char* text) {
    // Splits at the first '.': "12.5" gives whole "12" and fraction "5", and ".5" gives an empty
    // whole part. "12." is accepted as 12, while "." has both parts empty and fails the length
    // test below. "-1" and "1.2.3" fail the digit tests.
    const char* point = std::strchr(text, '.');
    const std::string whole(text, point != nullptr ? point - text : std::strlen(text));
    const char* fraction = point != nullptr ? point + 1 : "";
    const bool decimal = (whole.empty() || digits(whole.c_str(), whole.size())) &&
                         (*fraction == '\0' || digits(fraction, std::strlen(fraction))) &&
                         whole.size() + std::strlen(fraction) > 0;
    const double value = decimal ? std::strtod(text, nullptr) : -1;
    // No lower bound is needed here, because the digit checks already exclude a sign.
    if (!decimal || value > DemoOptions::latestTime)
        LOG_FATAL("Invalid %s time \"%s\": expected seconds from 0 to %.2f", option, text,
                  DemoOptions::latestTime);
    return value;
}

DemoOptions::Size readSize(const char* text) {
    // "1920x1080" splits into "1920" and "1080". Without an 'x' the width is empty and fails, and
    // with at most five digits per side atoi cannot overflow before the range check.
    const char* x = std::strchr(text, 'x');
    const std::string width(text, x != nullptr ? x - text : 0);
    const int least = DemoOptions::leastSide, most = DemoOptions::mostSide;
    if (x != nullptr && digits(width.c_str(), 5) && digits(x + 1, 5)) {
        const DemoOptions::Size size{std::atoi(width.c_str()), std::atoi(x + 1)};
        // Sides must be even: 1921 is refused even though it lies within the range.
        const auto fits = [&](int side) { return side >= least && side <= most && side % 2 == 0; };
        if (fits(size.width) && fits(size.height)) return size;
    }
    LOG_FATAL("Invalid -size \"%s\": expected WIDTHxHEIGHT in pixels, even numbers from %d to %d",
              text, least, most);
}

int readSamples(const char* text) {
    const int* choices = VideoOptions::samplesChoices;
    const int* end = std::end(VideoOptions::samplesChoices);
    // More than one digit is refused before atoi, so "08" fails, and the number must then appear
    // in VideoOptions::samplesChoices.
    const int samples = digits(text, 1) ? std::atoi(text) : -1;
    if (std::find(choices, end, samples) == end)
        LOG_FATAL("Invalid -samples \"%s\": expected 0, 2, 4 or 8", text);
    return samples;
}

// A whole number from `least` to `most`, written in at most three digits.
int readWhole(const char* option, const char* text, int least, int most, const char* expected) {
    // Three digits keep atoi far from overflow. Malformed text becomes -1, which fails the range
    // check whenever `least` is 0 or more.
    const int value = digits(text, 3) ? std::atoi(text) : -1;
    if (value < least || value > most)
        LOG_FATAL("Invalid %s \"%s\": expected %s from %d to %d", option, text, expected, least,
                  most);
    return value;
}

// Returns the preset's own name, which outlives the argument vector.
const char* readPreset(const char* text) {
    const char* const* end = std::end(Capture::presets);
    // The match is exact and case-sensitive.
    const char* const* preset =
        std::find_if(Capture::presets, end, [&](const char* p) { return is(text, p); });
    if (preset == end)
        LOG_FATAL(
            "Invalid -preset \"%s\": expected one of ultrafast, superfast, veryfast, faster, "
            "fast, medium, slow, slower, veryslow, placebo",
            text);
    return *preset;
}

// The capture's own options need a capture, and the file a format that takes them and a
// place to be written.
void checkCapture(const DemoOptions& options) {
    // Only the first of these, in this order, is named in the message. crf and fps count as given
    // once they hold a value, even 0.
    const char* captureOption = options.preset     ? "-preset"
                                : options.crf      ? "-crf"
                                : options.fps      ? "-fps"
                                : options.lossless ? "-lossless"
                                : options.silent   ? "-silent"
                                                   : nullptr;
    if (options.captureFile == nullptr) {
        if (captureOption != nullptr)
            LOG_FATAL("%s chooses how -capture encodes: it needs -capture FILE", captureOption);
        return;
    }
    const std::string file = options.captureFile;
    // The format is only built after its problem check is empty, so of() sees only names that
    // check accepted.
    const std::string problem = CaptureFormat::problem(file, options.lossless);
    if (!problem.empty()) LOG_FATAL("%s", problem.c_str());
    const CaptureFormat format = CaptureFormat::of(file, options.lossless);
    if ((options.preset || options.crf) && !format.isH264())
        LOG_FATAL("%s chooses how H.264 encodes: \"%s\" gets %s",
                  options.preset ? "-preset" : "-crf", file.c_str(), format.name());
    // A nonzero result is an errno code, which strerror turns into readable text.
    if (const int reason = Capture::writableReason(file))
        LOG_FATAL("Cannot write the capture file %s: %s", file.c_str(), std::strerror(reason));
}

}  // namespace

DemoOptions DemoOptions::parse(int argc, char** argv) {
    DemoOptions options;
    // Argument 1 is always read as a number, whatever it is; startSceneGiven later decides whether
    // the toolkit is offered it.
    if (argc >= 2) options.startScene = readStartScene(argv[1], options.startSceneGiven);
    // The program's name goes first, as the toolkit's show call expects an argv-shaped list.
    if (argc >= 1) options.toolkitArguments.push_back(argv[0]);

    // Every option that takes a value takes the argument after it; the last of each wins.
    // Every argument is scanned for the demo's options, the program's name and an option's
    // value too; what is neither the demo's nor a value must be FLTK's.
    bool valueOfAnOption = false;
    for (int i = 0; i < argc; ++i) {
        const char* argument = argv[i];
        // Remembers whether the previous argument consumes this one, so that a value is never
        // passed on to the toolkit.
        const bool value = valueOfAnOption;
        valueOfAnOption = is(argument, "-capture") || is(argument, "-seek") ||
                          is(argument, "-until") || is(argument, "-size") ||
                          is(argument, "-samples") || is(argument, "-preset") ||
                          is(argument, "-fps") || is(argument, "-crf") || is(argument, "-shots");
        if (valueOfAnOption) {
            if (i + 1 >= argc) {
                if (is(argument, "-capture"))
                    LOG_FATAL("Argument -capture must be followed by the filename");
                if (is(argument, "-seek") || is(argument, "-until"))
                    LOG_FATAL("Argument %s must be followed by a time in seconds", argument);
                LOG_FATAL("Argument %s must be followed by a value", argument);
            }
            const char* next = argv[i + 1];
            if (is(argument, "-capture")) options.captureFile = next;
            if (is(argument, "-seek")) options.seek = readTime("-seek", next);
            if (is(argument, "-until")) options.until = readTime("-until", next);
            if (is(argument, "-size")) options.size = readSize(next);
            if (is(argument, "-samples")) options.samples = readSamples(next);
            if (is(argument, "-preset")) options.preset = readPreset(next);
            if (is(argument, "-fps"))
                options.fps = readWhole("-fps", next, leastFps, mostFps, "frames per second");
            if (is(argument, "-crf"))
                options.crf = readWhole("-crf", next, Capture::leastCrf, Capture::mostCrf,
                                        "a constant rate factor");
            if (is(argument, "-shots")) options.shotsFolder = next;
        } else if (is(argument, "-h") || is(argument, "--help")) {
            options.help = true;
        } else if (is(argument, "--version")) {
            options.version = true;
        } else if (is(argument, "--info")) {
            options.info = true;
        } else if (is(argument, "-batch")) {
            // -batch never replaces -headless, whatever order the two appear in.
            if (options.mode == Mode::launcher) options.mode = Mode::batch;
        } else if (is(argument, "-headless")) {
            options.mode = Mode::headless;
        } else if (is(argument, "-lowq")) {
            options.lowQuality = true;
        } else if (is(argument, "-studio")) {
            options.studio = true;
        } else if (is(argument, "-lossless")) {
            options.lossless = true;
        } else if (is(argument, "-silent")) {
            options.silent = true;
        } else if (i > 0 && !value &&
                   !(i == 1 && (options.startSceneGiven || argument[0] != '-'))) {
            // taken counts the entries from i on that the switch and its value fill; 0 means the
            // toolkit does not know the switch.
            const int taken = toolkitSwitch(argc, argv, i);
            if (taken == 0)
                LOG_FATAL("%s \"%s\": velkaro --help lists what it takes",
                          argument[0] == '-' ? "Unknown option" : "Unexpected argument", argument);
            options.toolkitArguments.insert(options.toolkitArguments.end(), argv + i,
                                            argv + i + taken);
            // The minus one offsets the loop's own increment, so with taken 2 the switch's value
            // is skipped.
            i += taken - 1;
        }
    }
    // The null entry ends the list, as it does in argv.
    options.toolkitArguments.push_back(nullptr);
    // These requests skip every check below, so "--help -headless" is accepted.
    if (options.help || options.version || options.info) return options;

    if (options.seek && options.until && *options.until < *options.seek)
        LOG_FATAL("Invalid -until time %g: it is before the -seek time %g", *options.until,
                  *options.seek);
    if (options.mode == Mode::headless && options.captureFile == nullptr)
        LOG_FATAL("-headless needs -capture FILE: without a window, the frames go nowhere else");
    checkCapture(options);
    if (options.studio && (options.captureFile != nullptr || options.mode == Mode::headless))
        LOG_FATAL(
            "-studio does not go with -capture or -headless: a capture plays the demo's exact "
            "timeline, which the studio's keys would break");
    if (options.shotsFolder != nullptr && !options.studio)
        LOG_FATAL("-shots names where the studio's S key saves the frame: it needs -studio");
    // In launcher mode the dialog chooses these, so passing them there is an error.
    if (options.mode == Mode::launcher && (options.size || options.samples || options.lowQuality))
        LOG_FATAL(
            "-size, -samples and -lowq choose what the launcher would: they go with -batch "
            "or -headless");
    return options;
}
