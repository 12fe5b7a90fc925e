#pragma once

#include <string>

#include "util/DemoClock.h"

// What the program says about itself: `velkaro --help`, `velkaro --version` and, for
// scripts, `velkaro --info`. The help is written once, here, plain enough to become the
// manual page as it stands.
namespace Usage {

// The options, keys, exit statuses and files, one paragraph each.
std::string help();

// The version and the build id in one line, the log's first.
std::string title();

// The version, the build id (the same for the same sources on any machine: what scripts
// compare between the hosts of a render) and the demo's length in frames at `rate` (-fps)
// and in seconds.
std::string version(DemoClock::Rate rate = DemoClock::standardRate);

// What scripts read, one `key=value` a line: the version, the build id, the rate of a
// capture (`rate`, -fps) and the demo's frames at that rate, the last frame's time, and the
// folder of data/ and glsl/ a run would read, `dataFolder`, and the soundtrack's file in it,
// `musicFile` (both empty when no folder is complete).
std::string info(DemoClock::Rate rate, const std::string& dataFolder, const std::string& musicFile);

}  // namespace Usage
