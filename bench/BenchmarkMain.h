#pragma once

#include <benchmark/benchmark.h>

#include "util/DataFolder.h"

// Google Benchmark's main, reading the data/ and glsl/ of the benchmark's build folder from
// wherever it is started.
inline int benchmarkMain(int argc, char** argv) {
    DataFolder::use(VELKARO_BUILD_FOLDER);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
