/*
 * Builds the opening camera path with every segment time a fraction of the flight's length, and
 * derives the end pose and the projector's pose from it. finalPose replays the path, so the
 * projector follows from the same segments the camera flies.
 */
#include "scene/clouds/CloudFlight.h"

#include <cmath>

#include "matrix/Angles.h"
#include "matrix/Easing.h"

Camera CloudFlight::basePose() {
    Camera camera;
    camera.position = Vec4(0, 0, 0, 1);
    camera.orientation = Mat4::identity();
    camera.orientation.rotate(static_cast<float>(pi / 6), 0, 0);
    return camera;
}

CameraPath CloudFlight::path(float flightStart, float sceneEnd) {
    // With d = 20 the turn runs from 2.6 s for 9 s and the final rise starts at 15.4 s.
    const double d = sceneEnd - flightStart;
    CameraPath path;
    path.add(0.13 * d, 0.45 * d, [](double p, Camera& camera) {
        const double e = easeInOutSine(1, 1, p);
        camera.orientation.rotate(static_cast<float>(e * 0.2513274),
                                  static_cast<float>(e * -0.6283185), 0);
    });
    path.add(0, d, [](double p, Camera& camera) {
        // Along the direction the turn has reached so far.
        const float e = static_cast<float>(easeInCubic(1, 1, p));
        const Vec4 forward = camera.forward();
        camera.position.x += 23 * e * forward.x;
        camera.position.y += 23 * e * forward.y;
        camera.position.z += 23 * e * forward.z;
    });
    path.add(0.77 * d, 0.23 * d, [](double p, Camera& camera) {
        const float e = static_cast<float>(easeOutCubic(1, 1, p));
        camera.position.y += 3 * e;
        camera.position.x += e;
        camera.orientation.rotate(e * -0.2827433f, 0, 0);
    });
    return path;
}

Camera CloudFlight::finalPose(const CameraPath& path, const Camera& base) {
    Camera camera;
    // At 100000 s every segment has ended, so each is applied at full progress.
    path.replay(100000, base, camera);
    return camera;
}

void CloudFlight::projectorPose(const Camera& finalPose, Vec4& position, Mat4& orientation) {
    const Vec4 forward = finalPose.forward();
    // The step back uses the camera's own forward, taken before the projector's extra turn.
    orientation = finalPose.orientation;
    // Scaling keeps the direction's w, so w becomes F.w - d.w.
    position = finalPose.position - forward * 12;
    orientation.rotate(static_cast<float>(-pi / 50), static_cast<float>(-0.03 * pi), 0);
}
