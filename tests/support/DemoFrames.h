#pragma once

#include <memory>

#include "support/GLTestContext.h"

class Demo;
class Renderer;

// The whole demo, built as the program builds it and drawn as the window would show it
// into an off-screen target of the given size. Moments are visited in increasing time,
// each costing only the undrawn frames before it, exactly as a seek plays them.
class DemoFrames {
public:
    // Needs the GL context and an empty material registry (a GLTest's SetUp).
    DemoFrames(int width, int height, bool lowQuality = false);
    DemoFrames(DemoFrames&&) = default;
    ~DemoFrames();

    // Advances to the last frame at or before `time` and draws it into the target, which
    // stays bound for reading back. Returns that frame's time.
    double draw(double time);

    // The demo time of the frame after the last one drawn (or advanced).
    double nextFrame = 0;
    OffscreenTarget target;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Demo> demo;
};
