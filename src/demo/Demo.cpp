#include "demo/Demo.h"

#include <time.h>

#include "context/GLContext.h"
#include "matrix/Random.h"
#include "renderer/Renderer.h"
#include "scene/CloudScene.h"
#include "scene/GeomShaderTestScene.h"
#include "scene/KasaScene.h"
#include "scene/ProjectionScene.h"
#include "scene/SceneSteps.h"
#include "util/Assert.h"
#include "util/DemoClock.h"
#include "util/InputState.h"
#include "util/Log.h"
#include "video/Capture.h"

namespace {

double threadCpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

}  // namespace

Demo::Demo(Renderer* renderer, bool lowQuality, DemoClock::Rate rate)
    : rate(rate),
      renderer(renderer),
      opening(std::make_unique<CloudScene>(renderer)),
      lattice(std::make_unique<KasaScene>(renderer)),
      projection(std::make_unique<ProjectionScene>(renderer, opening.get(), lattice.get())),
      bridge(std::make_unique<GeomShaderTestScene>(lowQuality)),
      scenes{opening.get(), projection.get(), lattice.get(), bridge.get()} {
    // The scenes draw random values as they play, from the source's start in every demo,
    // so that each demo plays the same frames whatever ran before it in the process.
    setRandomState(randomStart);
}

Demo::~Demo() = default;

void Demo::startAt(int index) {
    if (index < 0 || index >= numScenes) LOG_FATAL("Invalid scene ID, %d", index);
    sceneIndex = index;
}

double Demo::seek(double time) {
    const double frame = rate.frameAtOrBefore(time);
    // Stops early where the last scene ends before that frame, whose picture then stays.
    skipTo(0, frame);
    return frame;
}

double Demo::skipTo(double frameTime, double time, const FrameWatch& watch) {
    for (; rate.next(frameTime) <= time + DemoClock::rounding && !finished();
         frameTime = rate.next(frameTime)) {
        if (watch) watch(frameTime);
        advance(frameTime);
    }
    return frameTime;
}

bool Demo::advance(double time) {
    const bool done = scenes[sceneIndex]->frame(time, &inputState);
    if (done) ++sceneIndex;
    return done;
}

Demo::Snapshot Demo::snapshot() const {
    Snapshot snapshot;
    snapshot.opening.emplace(*opening);
    snapshot.lattice.emplace(*lattice);
    snapshot.projection.emplace(*projection);
    snapshot.bridge.emplace(*bridge);
    snapshot.random = randomState();
    snapshot.sceneIndex = sceneIndex;
    return snapshot;
}

void Demo::restore(const Snapshot& snapshot) {
    *opening = *snapshot.opening;
    *lattice = *snapshot.lattice;
    *projection = *snapshot.projection;
    *bridge = *snapshot.bridge;
    setRandomState(snapshot.random);
    sceneIndex = snapshot.sceneIndex;
}

double Demo::skipToScene(double frameTime, int index, const FrameWatch& watch) {
    ASSERT(index >= sceneIndex);
    for (; sceneIndex < index; frameTime = rate.next(frameTime)) {
        if (watch) watch(frameTime);
        advance(frameTime);
    }
    return frameTime;
}

void Demo::playFrame(double time, Capture* capture, GLContext* context) {
    if (finished()) {
        drawnIndex = numScenes - 1;
        redraw();
    } else {
        draw(time);
    }
    present(capture, context);
}

void Demo::draw(double time) {
    drawnIndex = sceneIndex;
    if (drawFrame(renderer, scenes[sceneIndex], time, &updateSeconds)) ++sceneIndex;
}

void Demo::redraw() {
    Scene* scene = scenes[drawnIndex];
    renderer->bindDefaultFramebuffer();
    scene->drawProjections();
    renderer->render(renderer->computeRenderParams(scene->view()));
}

int Demo::lastDrawnStep() const {
    const auto* steps = dynamic_cast<const SceneSteps*>(scenes[drawnIndex]);
    return steps != nullptr ? steps->currentStep : -1;
}

bool Demo::drawFrame(Renderer* renderer, Scene* scene, double time, double* updateSeconds) {
    renderer->bindDefaultFramebuffer();
    const double start = threadCpuSeconds();
    const bool finished = scene->frame(time, &inputState);
    if (updateSeconds != nullptr) *updateSeconds = threadCpuSeconds() - start;
    scene->drawProjections();
    renderer->render(renderer->computeRenderParams(scene->view()));
    return finished;
}

void Demo::present(Capture* capture, GLContext* context, const std::function<void()>* over) {
    FrameTarget& frame = renderer->frame();
    frame.resolve();
    if (over != nullptr) (*over)();
    if (capture != nullptr) {
        frame.read(capture->pixels.data());
        capture->writeFrame();
    }
    if (context != nullptr) context->show(*renderer);
}
