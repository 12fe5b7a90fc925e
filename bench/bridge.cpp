// The closing scene's frame time at 1280x720, high and low quality, against an empty frame
// of the same size, drawn off-screen like the GL tests: build/bench/bench_bridge from the
// project root.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "BenchmarkMain.h"
#include "matrix/Random.h"
#include "object/Node.h"
#include "object/Object.h"
#include "renderer/Renderer.h"
#include "scene/GeomShaderTestScene.h"
#include "support/GLTestContext.h"

namespace {

constexpr int width = 1280, height = 720;

struct Stage {
    Stage() {
        ensureGLContext();
        renderer = std::make_unique<Renderer>(width, height, 0, buildFolder());
        target = renderer->createFramebuffer(width, height);
    }

    void draw(const SceneView& view) {
        renderer->bindDefaultFramebuffer();
        renderer->bindFramebuffer(target);
        renderer->render(renderer->computeRenderParams(view));
        glFinish();  // the driver renders asynchronously; count the whole frame
    }

    std::unique_ptr<Renderer> renderer;
    int target;
};

Stage& stage() {
    static Stage s;
    return s;
}

GeomShaderTestScene& scene(bool lowQuality) {
    stage();
    static Random random;
    static std::unique_ptr<GeomShaderTestScene> scenes[2];
    std::unique_ptr<GeomShaderTestScene>& s = scenes[lowQuality];
    if (s == nullptr)
        s = std::make_unique<GeomShaderTestScene>(stage().renderer->materials(), lowQuality,
                                                  &random);
    return *s;
}

void emptyFrame(benchmark::State& state) {
    Node root;
    SceneView view;
    view.root = &root;
    Stage& gl = stage();
    gl.draw(view);
    for (auto _ : state) gl.draw(view);
}

// Cycles through views spread over the flight (before the jitter starts), updating the
// scene as the frame loop does.
void playViews(benchmark::State& state, GeomShaderTestScene& s) {
    Stage& gl = stage();
    s.update(0);
    gl.draw(s.view());  // the driver builds its shader variants on the first draw
    double t = 2;
    for (auto _ : state) {
        s.update(t);
        gl.draw(s.view());
        t = t >= 46 ? 2 : t + 4;
    }
}

void bridgeFrame(benchmark::State& state) {
    GeomShaderTestScene& s = scene(state.range(0) != 0);
    playViews(state, s);
    state.counters["points"] = s.bridge.object->numVertices;
}

// The same views without the points: sky, ground and strip, what neither quality saves.
void surroundingsFrame(benchmark::State& state) {
    GeomShaderTestScene& s = scene(false);
    Object* cloud = s.bridge.object;
    s.bridge.object = nullptr;
    playViews(state, s);
    s.bridge.object = cloud;
}

}  // namespace

// Real time: the software rasteriser draws on threads of its own.
BENCHMARK(emptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(surroundingsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(bridgeFrame)
    ->ArgName("lowQuality")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(4);

int main(int argc, char** argv) { return benchmarkMain(argc, argv); }
