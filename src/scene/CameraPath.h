#pragma once

#include <string>
#include <vector>

#include "scene/CameraSegment.h"

// A camera path replayed from a base pose every frame, so the pose depends only on the
// time and never accumulates across frames. Segments act in order on the same pose.
class CameraPath {
public:
    void add(double start, double duration, std::function<void(double, Camera&)> apply) {
        segments.push_back(CameraSegment{start, duration, std::move(apply)});
    }

    // Resets `camera` to `base`, applies every segment that has started (progress clamped
    // to 1) and returns true once every segment is complete.
    bool replay(double time, const Camera& base, Camera& camera) const;

    // The line of a path that cuts to `camera` at `start`, as the paths are written:
    // path.add(12.5, 0.0001, [](double, Camera& c) { c.position = Vec4(...); ... });
    static std::string cutLine(double start, const Camera& camera);

    std::vector<CameraSegment> segments;
};
