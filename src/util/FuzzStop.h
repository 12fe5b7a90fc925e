#pragma once

// In the fuzz build a failed assertion or a fatal log line throws this instead of ending
// the process: for a fuzz target they are the expected end of a rejected input, and the
// fuzzer goes on with the next one. Other builds never throw it.
struct FuzzStop {
    const char* reason;  // the failed expression or the fatal message's format
};
