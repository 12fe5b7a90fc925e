#pragma once

#include <string>

#include "util/DemoClock.h"

// What the program says about itself: `velkaro --help` and `velkaro --version`. The help is
// written once, here, plain enough to become the manual page as it stands.
namespace Usage {

// The options, keys, exit statuses and files, one paragraph each.
std::string help();

// The version and the build id in one line, the log's first.
std::string title();

// The version, the build id (the same for the same sources on any machine: what scripts
// compare between the hosts of a render) and the demo's length in frames at `rate` (-fps)
// and in seconds.
std::string version(DemoClock::Rate rate = DemoClock::standardRate);

}  // namespace Usage
