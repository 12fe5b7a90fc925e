// What a frame of each scene costs at 1280x720 on this machine. The whole demo is played
// through the demo's own frame, off-screen as -headless plays it (capture clock, every
// frame drawn, resolved, read back and written to the encoder pipe), but the encoder is a
// sink that reads and discards, so that its own cost is left out. Before each scene the
// same number of empty frames (a clear and nothing else, presented the same way) gives the
// floor that the resolve, the read-back and the pipe set, and the resolve of a frame is
// timed on its own. Prints one table: per scene the median frame time beside the median
// empty frame (and the ratio of the two) and the median resolve, and the median CPU time
// of the scene's update on the main thread. Needs no display: scripts/benchmark.sh runs it.
// Usage: bench_demo_frames [--stride N] [--samples N] [--low-quality] [--from T] [--until T]
//   --stride N     draws every Nth frame only (the others are advanced undrawn), for a quick look
//   --samples N    multisamples per pixel, as the launcher's Multisampling choice (default 0)
//   --low-quality  the launcher's "Low quality / faster bridge part"
//   --from T, --until T  draws only the frames from T to T seconds (the demo is advanced
//                  undrawn to T, as -seek does), to profile one stretch
//   --frames FILE  keeps every frame the encoder would get (the empty ones too), raw, in FILE:
//                  two builds' files compare frame for frame
#include <epoxy/gl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "context/HeadlessContext.h"
#include "demo/Demo.h"
#include "object/Node.h"
#include "renderer/Renderer.h"
#include "renderer/SceneView.h"
#include "util/DataFolder.h"
#include "util/DemoClock.h"
#include "video/Capture.h"

namespace {

constexpr int width = 1280, height = 720;
constexpr int emptyFrames = 120;
constexpr int resolves = 30;

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU time of the whole process, every thread: on a busy machine it says what a frame
// costs better than the wall clock does.
double processCpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

double medianMs(std::vector<double> seconds) {
    if (seconds.empty()) return 0;
    auto middle = seconds.begin() + seconds.size() / 2;
    std::nth_element(seconds.begin(), middle, seconds.end());
    return *middle * 1000;
}

// An encoder stand-in that reads every frame and throws it away, or keeps it in the file
// that VELKARO_BENCH_FRAMES names.
std::string writeSink() {
    const std::string path = "/tmp/velkaro-bench-sink-" + std::to_string(getpid());
    std::ofstream(path) << "#!/bin/sh\nexec cat > \"${VELKARO_BENCH_FRAMES:-/dev/null}\"\n";
    chmod(path.c_str(), 0755);
    return path;
}

struct Row {
    const char* name;
    std::vector<double> frame, empty, resolve, update, cpu;
};

const char* option(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return i + 1 < argc ? argv[i + 1] : "";
    return nullptr;
}

int option(int argc, char** argv, const char* name, int fallback) {
    const char* value = option(argc, argv, name);
    return value != nullptr ? std::max(0, std::atoi(value)) : fallback;
}

double option(int argc, char** argv, const char* name, double fallback) {
    const char* value = option(argc, argv, name);
    return value != nullptr ? std::atof(value) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    DataFolder::use(VELKARO_BUILD_FOLDER);
    const int stride = std::max(1, option(argc, argv, "--stride", 1));
    const int samples = option(argc, argv, "--samples", 0);
    const bool lowQuality = option(argc, argv, "--low-quality") != nullptr;
    const double from = option(argc, argv, "--from", 0.0);
    const double until = option(argc, argv, "--until", DemoClock::length);
    if (const char* frames = option(argc, argv, "--frames"))
        setenv("VELKARO_BENCH_FRAMES", frames, 1);
    std::unique_ptr<HeadlessContext> context = HeadlessContext::create(width, height, false);

    const std::string sink = writeSink();
    Capture::Settings silent;
    silent.file = "/dev/null";
    std::unique_ptr<Capture> capture = Capture::create(width, height, silent, sink.c_str());

    Renderer* renderer = new Renderer(width, height, samples);
    // Start-up as a run sees it after Run: every file read and every program built.
    const double buildStart = wallSeconds(), buildStartCpu = processCpuSeconds();
    Demo demo(renderer, lowQuality);
    glFinish();
    const double buildSeconds = wallSeconds() - buildStart;
    const double buildCpuSeconds = processCpuSeconds() - buildStartCpu;
    capture->time = demo.seek(from);
    Row rows[Demo::numScenes] = {{"CloudScene", {}, {}, {}, {}, {}},
                                 {"ProjectionScene", {}, {}, {}, {}, {}},
                                 {"KasaScene", {}, {}, {}, {}, {}},
                                 {"GeomShaderTestScene", {}, {}, {}, {}, {}}};

    Node emptyRoot;
    SceneView emptyView;
    emptyView.root = &emptyRoot;

    const auto inStretch = [&] {
        return !demo.finished() && capture->time <= until + DemoClock::rounding;
    };
    for (int scene = demo.currentIndex(); inStretch(); scene = demo.currentIndex()) {
        Row& row = rows[scene];
        // The floor, presented without moving the demo clock.
        const double demoTime = capture->time;
        for (int i = 0; i < emptyFrames; ++i) {
            const double start = wallSeconds();
            renderer->bindDefaultFramebuffer();
            renderer->render(renderer->computeRenderParams(emptyView));
            demo.present(capture.get(), context.get());
            row.empty.push_back(wallSeconds() - start);
        }
        capture->time = demoTime;
        // The resolve alone, of a frame already drawn (its cost does not depend on the picture).
        glFinish();
        for (int i = 0; i < resolves; ++i) {
            const double start = wallSeconds();
            renderer->frame().resolve();
            glFinish();
            row.resolve.push_back(wallSeconds() - start);
        }

        while (demo.currentIndex() == scene && inStretch()) {
            const double start = wallSeconds(), startCpu = processCpuSeconds();
            demo.playFrame(capture->time, capture.get(), context.get());
            row.update.push_back(demo.lastUpdateSeconds());
            row.frame.push_back(wallSeconds() - start);
            row.cpu.push_back(processCpuSeconds() - startCpu);
            for (int skip = 1; skip < stride && demo.currentIndex() == scene && inStretch();
                 ++skip) {
                demo.advance(capture->time);
                capture->time = DemoClock::next(capture->time);
            }
        }
    }
    capture->close();

    const std::string drawn =
        stride == 1 ? "every frame" : "every " + std::to_string(stride) + "th frame";
    std::printf(
        "\n%dx%d, %d samples (%d made)%s, %s drawn from %.2f s to %.2f s, resolved, read "
        "back and written to a discarding sink\n",
        width, height, samples, renderer->frame().samples, lowQuality ? ", low-quality bridge" : "",
        drawn.c_str(), from, std::min(until, DemoClock::length));
    std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf(
        "Start-up (the scenes built, every file read and program built): %.2f s, "
        "%.2f s CPU\n\n",
        buildSeconds, buildCpuSeconds);
    std::printf(
        "| scene | frames | frame (median ms) | empty frame (median ms) | frame / empty | resolve (median ms) | update CPU (median ms) | CPU, all threads (median ms) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Row& row : rows) {
        if (row.frame.empty()) continue;
        std::printf("| %s | %zu | %.2f | %.2f | %.1f | %.2f | %.3f | %.1f |\n", row.name,
                    row.frame.size(), medianMs(row.frame), medianMs(row.empty),
                    medianMs(row.frame) / medianMs(row.empty), medianMs(row.resolve),
                    medianMs(row.update), medianMs(row.cpu));
    }
    unlink(sink.c_str());
    return 0;
}
