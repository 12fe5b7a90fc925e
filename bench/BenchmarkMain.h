#pragma once

#include <benchmark/benchmark.h>

#include "util/DataFolder.h"

// The data/ and glsl/ of the benchmark's build folder, read from wherever it is started.
inline DataFolder buildFolder() { return DataFolder(VELKARO_BUILD_FOLDER); }

// Google Benchmark's main.
inline int benchmarkMain(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
