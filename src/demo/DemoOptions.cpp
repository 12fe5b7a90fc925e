#include "demo/DemoOptions.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "util/DemoClock.h"
#include "util/Log.h"

namespace {

// Argument 1 as strtol reads it, clamped to int before narrowing: "4294967298" must not
// wrap around to a valid scene 2.
int readStartScene(const char* argument, bool& given) {
    char* end = nullptr;
    const long value = std::strtol(argument, &end, 10);
    given = end != argument;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// A time in demo seconds, the whole argument a finite number within the demo.
double readTime(const char* option, const char* text) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value) || value < 0 ||
        value > DemoClock::length)
        LOG_FATAL("Invalid %s time \"%s\": expected seconds from 0 to %.2f", option, text,
                  DemoClock::length);
    return value;
}

}  // namespace

DemoOptions DemoOptions::parse(int argc, char** argv) {
    DemoOptions options;
    if (argc >= 2) options.startScene = readStartScene(argv[1], options.startSceneGiven);
    if (argc >= 1) options.toolkitArguments.push_back(argv[0]);

    // Every option takes the argument after it; the last of each wins. Every argument is
    // scanned, the program's name and an option's value too.
    bool valueOfAnOption = false;
    for (int i = 0; i < argc; ++i) {
        const bool capture = std::strcmp(argv[i], "-capture") == 0;
        const bool seek = std::strcmp(argv[i], "-seek") == 0;
        const bool until = std::strcmp(argv[i], "-until") == 0;
        const bool option = capture || seek || until;
        const bool scene = i == 1 && (options.startSceneGiven || argv[1][0] != '-');
        if (i > 0 && !option && !scene && !valueOfAnOption)
            options.toolkitArguments.push_back(argv[i]);
        valueOfAnOption = option;
        if (!option) continue;
        if (i + 1 >= argc) {
            if (capture) LOG_FATAL("Argument -capture must be followed by the filename");
            LOG_FATAL("Argument %s must be followed by a time in seconds", argv[i]);
        }
        if (capture) options.captureFile = argv[i + 1];
        if (seek) options.seek = readTime("-seek", argv[i + 1]);
        if (until) options.until = readTime("-until", argv[i + 1]);
    }
    options.toolkitArguments.push_back(nullptr);
    if (options.seek && options.until && *options.until < *options.seek)
        LOG_FATAL("Invalid -until time %g: it is before the -seek time %g", *options.until,
                  *options.seek);
    return options;
}
