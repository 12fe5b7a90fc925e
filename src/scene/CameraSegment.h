#pragma once

#include <functional>

#include "renderer/Camera.h"

// A timed piece of a camera path: from `start` (time in step) over `duration`, `apply`
// changes a camera in place for a progress 0..1.
struct CameraSegment {
    double start;
    double duration;
    std::function<void(double progress, Camera& camera)> apply;
};
