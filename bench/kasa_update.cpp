// The lattice scene's own work per frame while the light shafts are searched (from about
// 59.5 s to the cut to white at 83.92 s): wave, shaft search and credits, without drawing.
// Reports the median, 90th percentile and maximum CPU time of one update over every frame
// of that stretch at 60 frames per second. Draws nothing, but builds its GL objects like the
// GL tests: off-screen, with no display.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "BenchmarkMain.h"
#include "gl/MaterialRegistry.h"
#include "object/Node.h"
#include "object/Object.h"
#include "scene/KasaScene.h"
#include "support/CapturedStdout.h"
#include "util/DemoClock.h"

namespace {

constexpr double frameTime = DemoClock::framePeriod;

double threadCpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

void playQuietly(KasaScene& scene, double from, double to) {
    for (double t = from; t < to; t += frameTime) scene.update(t);
}

void BM_KasaUpdateWithShafts(benchmark::State& state) {
    // The scene alone, built and played without GL.
    MaterialRegistry materials(buildFolder());
    CapturedStdout quiet;  // the construction and step logs
    KasaScene scene(materials, 16.0f / 9.0f);
    // The projecting scene's clock first, then demo time up to the first shafts.
    playQuietly(scene, 27.7, 30.2);
    playQuietly(scene, 53.3, 59.6);
    std::vector<double> times;
    int shafts = 0;
    for (auto _ : state) {
        for (double t = 59.6; t < 83.95; t += frameTime) {
            const double before = threadCpuSeconds();
            const bool done = scene.update(t);
            times.push_back(threadCpuSeconds() - before);
            shafts = std::max<int>(shafts, scene.shafts()->numTriangles);
            if (done) break;
        }
    }
    quiet.text();
    std::sort(times.begin(), times.end());
    state.counters["frames"] = times.size();
    state.counters["median_us"] = times[times.size() / 2] * 1e6;
    state.counters["p90_us"] = times[times.size() * 9 / 10] * 1e6;
    state.counters["max_us"] = times.back() * 1e6;
    state.counters["max_shafts"] = shafts;
}

// One pass through the scene: it plays only once.
BENCHMARK(BM_KasaUpdateWithShafts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchmarkMain(argc, argv); }
