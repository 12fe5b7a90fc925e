#pragma once

#include <string>

// What the program says about itself: `velkaro --help`, `velkaro --version` and, for
// scripts, `velkaro --info`. The help is written once, here, plain enough to become the
// manual page as it stands.
namespace Usage {

// The options, keys, exit statuses and files, one paragraph each.
std::string help();

// The version and the build id in one line, the log's first.
std::string title();

// The version, the build id (the same for the same sources on any machine: what scripts
// compare between the hosts of a render) and the demo's length in frames and seconds.
std::string version();

// What scripts read, one `key=value` a line: the version, the build id, the frame rate of a
// capture and the demo's frames at that rate, the last frame's time, and the folder of
// data/ and glsl/ a run would read, `dataFolder` (empty when no folder is complete).
std::string info(const std::string& dataFolder);

}  // namespace Usage
