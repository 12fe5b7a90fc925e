/*
 * Owns the four scenes and drives them through one sceneIndex: each scene plays until its frame()
 * returns true, and the index then moves on to the next. Frames are either only advanced (advance,
 * skipTo, skipToScene, seek) or drawn into the renderer's frame (draw, playFrame, redraw) and then
 * presented to a capture and/or window. All scenes draw from the shared `random`, so snapshot()
 * and restore() copy it along with each scene's state and the index.
 */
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

// Uses the thread's CPU clock rather than wall time, so waits and other threads do not count
// toward the update cost.
double threadCpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// Draws what `scene` shows now, seen from `camera` when given, into the bound target.
void drawView(Renderer* renderer, Scene* scene, const Camera* camera) {
    scene->drawProjections();
    SceneView view = scene->view();
    // Only the camera is replaced, and only in this copy of the view; the scene's own state keeps
    // its camera.
    if (camera != nullptr) view.camera = *camera;
    renderer->render(renderer->computeRenderParams(view));
}

}  // namespace

// Members are initialised in declaration order, so `random` exists before the scenes take its
// address, and opening and lattice exist before the projection receives them.
Demo::Demo(Renderer* renderer, bool lowQuality, DemoClock::Rate rate)
    : rate(rate),
      renderer(renderer),
      opening(std::make_unique<CloudScene>(renderer, &random)),
      lattice(std::make_unique<KasaScene>(renderer->materials(), renderer->aspect())),
      projection(
          std::make_unique<ProjectionScene>(renderer, opening.get(), lattice.get(), &random)),
      bridge(std::make_unique<GeomShaderTestScene>(renderer->materials(), lowQuality, &random)),
      scenes{opening.get(), projection.get(), lattice.get(), bridge.get()} {
    // Every program is built now, before the first frame: a broken shader ends the program
    // here, and nothing is compiled mid-run.
    renderer->materials().build();
}

Demo::~Demo() = default;

void Demo::startAt(int index) {
    if (index < 0 || index >= numScenes) LOG_FATAL("Invalid scene ID, %d", index);
    sceneIndex = index;
}

double Demo::seek(double time) {
    // With frames every 1/60 s and time 0.05, frameAtOrBefore gives 0.05; skipTo advances frames
    // 0, 1/60 and 2/60 and returns 0.05, the frame still to be drawn.
    const double frame = rate.frameAtOrBefore(time);
    // Stops early where the last scene ends before that frame, whose picture then stays.
    skipTo(0, frame);
    return frame;
}

double Demo::skipTo(double frameTime, double time, const FrameWatch& watch) {
    // The rounding margin lets a frame whose accumulated time lands a hair above `time` still be
    // advanced through. The loop also stops once the last scene finishes, leaving frameTime on
    // that scene's last frame.
    for (; rate.next(frameTime) <= time + DemoClock::rounding && !finished();
         frameTime = rate.next(frameTime)) {
        if (watch) watch(frameTime);
        advance(frameTime);
    }
    return frameTime;
}

bool Demo::advance(double time) {
    const bool done = scenes[sceneIndex]->frame(time, &inputState);
    // After the last scene finishes, sceneIndex equals numScenes, and scenes[sceneIndex] must not
    // be read again; callers check finished() first.
    if (done) ++sceneIndex;
    return done;
}

Demo::Snapshot Demo::snapshot() const {
    return {opening->state(), lattice->state(), projection->state(),
            bridge->state(),  random,           sceneIndex};
}

void Demo::restore(const Snapshot& snapshot) {
    opening->restore(snapshot.opening);
    lattice->restore(snapshot.lattice);
    projection->restore(snapshot.projection);
    bridge->restore(snapshot.bridge);
    random = snapshot.random;
    sceneIndex = snapshot.sceneIndex;
}

double Demo::skipToScene(double frameTime, int index, const FrameWatch& watch) {
    ASSERT(index >= sceneIndex);
    // Each pass advances the current scene by one frame; the loop ends only when the scenes before
    // `index` have all finished.
    for (; sceneIndex < index; frameTime = rate.next(frameTime)) {
        if (watch) watch(frameTime);
        advance(frameTime);
    }
    return frameTime;
}

void Demo::playFrame(double time, Capture* capture, GLContext* context) {
    if (finished()) {
        // After the end, the last scene's picture is drawn again without calling its frame(), so
        // its state no longer moves.
        drawnIndex = numScenes - 1;
        redraw();
    } else {
        draw(time);
    }
    present(capture, context);
}

void Demo::draw(double time) {
    // Set before the frame runs, so that lastDrawnStep and redraw refer to the scene that drew
    // even when it finishes here and sceneIndex moves on.
    drawnIndex = sceneIndex;
    if (drawFrame(renderer, scenes[sceneIndex], time, &updateSeconds, drawnFrom())) ++sceneIndex;
}

void Demo::redraw() {
    renderer->bindDefaultFramebuffer();
    drawView(renderer, scenes[drawnIndex], drawnFrom());
}

int Demo::lastDrawnStep() const {
    // Only scenes that derive from SceneSteps report a step.
    const auto* steps = dynamic_cast<const SceneSteps*>(scenes[drawnIndex]);
    return steps != nullptr ? steps->currentStep : -1;
}

bool Demo::drawFrame(Renderer* renderer, Scene* scene, double time, double* updateSeconds,
                     const Camera* camera) {
    renderer->bindDefaultFramebuffer();
    const double start = threadCpuSeconds();
    const bool finished = scene->frame(time, &inputState);
    // The timed span covers only the scene's frame(), not drawView.
    if (updateSeconds != nullptr) *updateSeconds = threadCpuSeconds() - start;
    drawView(renderer, scene, camera);
    return finished;
}

void Demo::present(Capture* capture, GLContext* context, const std::function<void()>* over) {
    FrameTarget& frame = renderer->frame();
    // Resolved once, so that the overlay, the read-back and the window all use the same resolved
    // frame.
    frame.resolve();
    if (over != nullptr) (*over)();
    if (capture != nullptr) {
        // capture->pixels must already be large enough to hold a whole frame.
        frame.read(capture->pixels.data());
        capture->writeFrame();
    }
    if (context != nullptr) context->show(*renderer);
}
