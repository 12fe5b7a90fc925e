#pragma once

#include "scene/Camera.h"
#include "scene/CameraPath.h"

// The opening scene's camera: a still pose facing the picture card, then a flight through
// the card and up past the cloud fields that lasts from `flightStart` to `sceneEnd`.
// Exposed on its own so that anything placing content in view of the final camera can
// use the same path.
class CloudFlight {
public:
    // At the origin, tilted up by pi/6.
    static Camera basePose();
    // Three segments over D = sceneEnd - flightStart seconds of time in step: a turn up
    // and to the left, the accelerating forward push, and a final rise that eases out.
    static CameraPath path(float flightStart, float sceneEnd);
    // The pose at the end of the flight: every segment complete.
    static Camera finalPose(const CameraPath& path, const Camera& base);
    // The projector's pose: 12 units behind the final camera, looking the same way, turned
    // slightly down and to the right.
    static void projectorPose(const Camera& finalPose, Vec4& position, Mat4& orientation);
};
