// What the studio's moves cost at 1280x720 with 4x multisampling, drawn headless: the time
// from the key to the frame it lands on, drawn and finished, for the moves that cost the
// most (a move back builds the demo again and replays it from its beginning, a move
// forward replays the frames between). Beside them, what those two parts cost: building
// the demo, and advancing through each scene's frames undrawn.
// Usage: bench_studio_moves [--samples N]
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "context/HeadlessContext.h"
#include "demo/Demo.h"
#include "demo/Studio.h"
#include "gl/MaterialRegistry.h"
#include "renderer/Renderer.h"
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
        const double buildMs = timedMs([&] {
            renderer = std::make_unique<Renderer>(width, height, samples);
            demo = std::make_unique<Demo>(renderer.get(), false);
        });
        std::printf("building the renderer and the demo: %.0f ms\n", buildMs);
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
        demo.reset();
        renderer.reset();
        clearMaterialRegistry();
    }

    Studio studio(context.get(), nullptr, samples, false);
    const double end = DemoClock::length;
    const struct {
        const char* what;
        double time;  // where the move goes; < 0: the start of scene -time
    } moves[] = {
        {"to the end, from the first frame (forward, the whole demo)", end},
        {"one frame back from the end (back, the whole demo replayed)", end - 0.01},
        {"ten seconds back from the end", end - 10},
        {"to the start (Home)", 0},
        {"ten seconds forward from the start", 10},
        {"to the start of scene 4, from 10 s", -4},
        {"to the start of scene 3, from scene 4 (back)", -3},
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
