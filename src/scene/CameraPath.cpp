#include "scene/CameraPath.h"

bool CameraPath::replay(double time, const Camera& base, Camera& camera) const {
    camera = base;
    size_t complete = 0;
    for (const CameraSegment& segment : segments) {
        if (time < segment.start) continue;
        double progress = (time - segment.start) / segment.duration;
        if (progress > 1) {
            progress = 1;
            ++complete;
        }
        segment.apply(progress, camera);
    }
    return complete >= segments.size();
}
