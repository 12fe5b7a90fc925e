// What the studio's moves cost at 1280x720 with 4x multisampling, drawn headless: the time
// from the key to the frame it lands on, drawn and finished, for the moves that cost the
// most (a long way, or just before a snapshot, where the most frames are replayed after
// it), and what the studio's start-up and snapshots cost. Beside them, what a move would
// cost without snapshots: building the demo again, and advancing through each scene's
// frames undrawn. Memory is the heap in use (all of malloc's arenas, the driver's C
// allocations included): what the demo takes once built, and what the studio takes besides,
// most of it the snapshots.
// Usage: bench_studio_moves [--samples N]
#include <epoxy/gl.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "context/HeadlessContext.h"
#include "demo/Demo.h"
#include "demo/Studio.h"
#include "renderer/Renderer.h"
#include "util/DataFolder.h"
#include "util/DemoClock.h"

namespace {

constexpr int width = 1280, height = 720;

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Milliseconds that `action` takes, until the GL work it queued is done.
template <typename Action>
double timedMs(Action action) {
    const double start = wallSeconds();
    action();
    glFinish();
    return (wallSeconds() - start) * 1000;
}

// The process's resident memory.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

double heapInUseMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
    int samples = 4;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--samples") == 0 && i + 1 < argc) samples = std::atoi(argv[++i]);
    std::unique_ptr<HeadlessContext> context = HeadlessContext::create(width, height, false);

    // The parts: building the demo, and each scene's frames advanced undrawn.
    {
        std::unique_ptr<Renderer> renderer;
        std::unique_ptr<Demo> demo;
        const double heapBefore = heapInUseMiB();
        const double buildMs = timedMs([&] {
            renderer = std::make_unique<Renderer>(width, height, samples,
                                                  DataFolder(VELKARO_BUILD_FOLDER));
            demo = std::make_unique<Demo>(renderer.get(), false);
        });
        std::printf("building the renderer and the demo: %.0f ms, %.1f MiB of heap\n", buildMs,
                    heapInUseMiB() - heapBefore);
        double sceneMs[Demo::numScenes] = {};
        int sceneFrames[Demo::numScenes] = {};
        for (double t = 0; !demo->finished() && t <= DemoClock::length + DemoClock::rounding;
             t = DemoClock::next(t)) {
            const int scene = demo->currentIndex();
            const double start = wallSeconds();
            demo->advance(t);
            sceneMs[scene] += (wallSeconds() - start) * 1000;
            ++sceneFrames[scene];
        }
        for (int i = 0; i < Demo::numScenes; ++i)
            std::printf("scene %d: %d frames advanced in %.0f ms (%.3f ms a frame)\n", i + 1,
                        sceneFrames[i], sceneMs[i], sceneMs[i] / sceneFrames[i]);
        // The largest snapshot: at the end, the bridge's points moved.
        std::unique_ptr<Demo::Snapshot> snapshot;
        const double heapBeforeSnapshot = heapInUseMiB();
        const double takeMs =
            timedMs([&] { snapshot = std::make_unique<Demo::Snapshot>(demo->snapshot()); });
        const double snapshotMiB = heapInUseMiB() - heapBeforeSnapshot;
        const double putBackMs = timedMs([&] { demo->restore(*snapshot); });
        std::printf(
            "a snapshot at the end: %.2f MiB of heap, taken in %.1f ms, put back in %.1f ms\n",
            snapshotMiB, takeMs, putBackMs);
        snapshot.reset();
        demo.reset();
        renderer.reset();
    }

    const long before = residentKiB();
    const double heapBefore = heapInUseMiB();
    std::unique_ptr<Studio> made;
    const double startMs = timedMs([&] {
        made = std::make_unique<Studio>(context.get(), nullptr, DataFolder(VELKARO_BUILD_FOLDER),
                                        samples, false);
    });
    Studio& studio = *made;
    std::printf(
        "studio start-up (the demo built, played through undrawn for its snapshots): %.0f ms, "
        "%ld MiB more memory, %.1f MiB of heap\n",
        startMs, (residentKiB() - before) / 1024, heapInUseMiB() - heapBefore);
    const double end = DemoClock::length;
    const struct {
        const char* what;
        double time;  // where the move goes; < 0: the start of scene -time
    } moves[] = {
        {"to the end, from the first frame", end},
        {"one frame back from the end", end - 0.01},
        {"ten seconds back from the end", end - 10},
        {"to the start (Home)", 0},
        {"ten seconds forward from the start", 10},
        {"to the start of scene 4, from 10 s", -4},
        {"to the start of scene 3, from scene 4 (back)", -3},
        {"to 79.98 s (the lattice, 4.98 s after a snapshot)", 79.98},
        {"to 144.98 s (the bridge, 4.98 s after a snapshot)", 144.98},
        {"to 29.98 s (the second scene, 4.98 s after a snapshot)", 29.98},
        {"to 19.98 s (the opening, 4.98 s after a snapshot)", 19.98},
        {"to 44.98 s (the second scene, 4.98 s after a snapshot)", 44.98},
    };
    for (const auto& move : moves) {
        const double ms = timedMs([&] {
            if (move.time < 0) {
                studio.moveToScene(static_cast<int>(-move.time) - 1);
            } else {
                studio.moveTo(move.time);
            }
        });
        std::printf("%-62s %6.0f ms (lands on %.4f)\n", move.what, ms, studio.shownTime());
    }
    return 0;
}
