#include "support/DemoFrames.h"

#include "demo/Demo.h"
#include "renderer/Renderer.h"
#include "util/DemoClock.h"

DemoFrames::DemoFrames(int width, int height, bool lowQuality, int samples)
    : renderer(std::make_unique<Renderer>(width, height, samples)),
      demo(std::make_unique<Demo>(renderer.get(), lowQuality)) {}

DemoFrames::~DemoFrames() = default;

double DemoFrames::draw(double time) {
    const double frameTime = demo->skipTo(nextFrame, time);
    demo->playFrame(frameTime, nullptr, nullptr);
    nextFrame = DemoClock::next(frameTime);
    return frameTime;
}
