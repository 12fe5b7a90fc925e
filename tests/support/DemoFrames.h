#pragma once

#include <memory>

#include "support/GLTestContext.h"
#include "util/DataFolder.h"

class Demo;
class Renderer;

// The whole demo, built as the program builds it and drawn into the renderer's own frame of
// the given size and samples, as the program draws it. Moments are visited in increasing
// time, each costing only the undrawn frames before it, exactly as a seek plays them.
class DemoFrames {
public:
    // Needs the GL context and an empty material registry (a GLTest's SetUp).
    DemoFrames(int width, int height, bool lowQuality = false, int samples = 0,
               DataFolder data = DataFolder());
    DemoFrames(DemoFrames&&) = default;
    ~DemoFrames();

    // Advances to the last frame at or before `time` and draws it; the resolved frame stays
    // bound for reading back. Returns that frame's time.
    double draw(double time);

    // The demo time of the frame after the last one drawn (or advanced).
    double nextFrame = 0;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Demo> demo;
};
