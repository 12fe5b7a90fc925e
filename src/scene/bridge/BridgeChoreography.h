#pragma once

#include "renderer/Camera.h"
#include "scene/CameraPath.h"

class Random;
struct Object;

// Everything that moves in the closing scene, as a function of its own clock and without
// GL: the white veil and flash on the overlay, the twists, jitter and burst of the bridge's
// points, and the camera flight. The clock starts at the first advance; the clock, jitter
// and burst starts are set once and never reset, so the show plays once.
class BridgeChoreography {
public:
    // `cloud` holds the points (its first parameter is the twist: the angle the even
    // points are turned by, the odd ones the other way); `overlay` is the full-screen quad
    // whose colours make the veil; the jitter draws from `random`, the demo's source.
    BridgeChoreography(Object* cloud, Object* overlay, const Camera& basePose, Random* random);
    BridgeChoreography(const BridgeChoreography&) = delete;
    BridgeChoreography& operator=(const BridgeChoreography&) = delete;

    // Moves everything to demo time `time`, writing the camera pose into `camera` until the
    // flight is over. True once the picture has faded to white, 2 s after the burst began.
    bool advance(double time, Camera& camera);

    // Its clocks and what it has done, as plain values. The points, the overlay and the
    // camera it writes are its scene's to keep.
    struct State {
        bool veilCleared = false;
        float lastTwist = -1;   // scene time of the last twist trigger
        bool pathDone = false;  // every camera segment complete; the camera stays put
        double startTime = -1;  // demo time of the first advance
        double jitterStart = -1;
        double burstStart = -1;
    };
    const State& state() const { return now; }
    void restore(const State& state) { now = state; }

    Camera basePose;
    CameraPath cameraPath;

private:
    void twist(double t);
    void flash(double t);
    void jitter();
    void burst();

    Object* cloud;
    Object* overlay;
    Random* random;
    State now;
};
