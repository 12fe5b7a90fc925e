/*
 * Owns a renderer and a demo that draws through it, and plays the demo's frames forward in time.
 */
#include "support/DemoFrames.h"

#include <utility>

#include "demo/Demo.h"
#include "renderer/Renderer.h"
#include "util/DemoClock.h"

DemoFrames::DemoFrames(int width, int height, bool lowQuality, int samples, DataFolder data)
    : renderer(std::make_unique<Renderer>(width, height, samples, std::move(data))),
      demo(std::make_unique<Demo>(renderer.get(), lowQuality)) {}

DemoFrames::~DemoFrames() = default;

double DemoFrames::draw(double time) {
    // skipTo advances from nextFrame to the frame for time and returns that frame's time;
    // nextFrame then moves one frame past it, so a later call skips only frames not yet drawn.
    const double frameTime = demo->skipTo(nextFrame, time);
    demo->playFrame(frameTime, nullptr, nullptr);
    nextFrame = DemoClock::next(frameTime);
    return frameTime;
}
