#include "scene/bridge/BridgeChoreography.h"

#include "matrix/Angles.h"
#include "matrix/Random.h"
#include "object/Object.h"
#include "scene/Cues.h"
#include "scene/bridge/BridgeFlight.h"

namespace {

constexpr float veilDuration = 0.965f;
using Cues::bridge::flashPeak;
using Cues::bridge::flashStart;
constexpr float flashHalf = 0.5f;
using Cues::bridge::burstFrom;
using Cues::bridge::jitterFrom;
constexpr float burstFade = 0.8f;
constexpr double burstLength = 2;
constexpr float burstGrowth = 1.02f;

// A twist fires on the first frame inside one of two early windows, and later whenever
// more than a few seconds have passed since the last one.
bool twistDue(double t, float lastTwist) {
    using namespace Cues::bridge;
    const double since = t - lastTwist;
    for (const TimeWindow& w : earlyTwists)
        if (since > 1 && t > w.from && t < w.to) return true;
    return since > twistEvery && t > twistsFrom;
}

}  // namespace

BridgeChoreography::BridgeChoreography(Object* cloud, Object* overlay, const Camera& basePose,
                                       Random* random)
    : basePose(basePose),
      cameraPath(bridgeFlight()),
      cloud(cloud),
      overlay(overlay),
      random(random) {}

bool BridgeChoreography::advance(double time, Camera& camera) {
    State& s = now;
    if (s.startTime < 0) s.startTime = time;
    const double t = time - s.startTime;

    // Until a frame has seen the veil gone: a slow first frame must not leave it hanging.
    if (!s.veilCleared) s.veilCleared = overlay->fadeColoursDown(veilDuration, t);
    if (twistDue(t, s.lastTwist)) s.lastTwist = static_cast<float>(t);
    if (s.lastTwist > 0) twist(t);
    if (!s.pathDone) s.pathDone = cameraPath.replay(t, basePose, camera);
    flash(t);

    if (s.jitterStart < 0 && t > jitterFrom) s.jitterStart = t;
    if (s.burstStart < 0 && t > burstFrom) s.burstStart = t;
    if (s.jitterStart <= 0) return false;
    jitter();
    if (s.burstStart <= 0) return false;
    burst();
    overlay->fadeColoursUp(burstFade, t - s.burstStart);
    return t - s.burstStart > burstLength;
}

// Alternate points turn one full turn in opposite directions within a second, then rest
// at exactly 0. The bridge's program turns them by the angle of the even ones, and the odd
// ones the other way (Test.vertex.glsl): no point is rewritten.
void BridgeChoreography::twist(double t) {
    const double since = t - now.lastTwist;
    cloud->parameters.x = since <= 1 ? static_cast<float>(twoPiF * since) : 0;
}

// White in half a second before the camera cut, clear again in the half second after.
void BridgeChoreography::flash(double t) {
    if (t > flashStart && t <= flashPeak)
        overlay->fadeColoursUp(flashHalf, t - flashStart);
    else if (t > flashPeak)
        overlay->fadeColoursDown(flashHalf, t - flashPeak);
}

// A random walk of up to 0.005 per axis per frame.
void BridgeChoreography::jitter() {
    float* p = cloud->positions.data();
    for (int i = 0; i < cloud->numVertices; ++i, p += 4)
        for (int axis = 0; axis < 3; ++axis)
            p[axis] =
                static_cast<float>(p[axis] + (static_cast<double>(random->unit()) - 0.5) * 0.01);
    cloud->changed(MeshArray::positions);
}

// Every frame pushes the points 2 % further from the origin, so the spread grows with the
// frame rate.
void BridgeChoreography::burst() {
    float* p = cloud->positions.data();
    for (int i = 0; i < cloud->numVertices; ++i, p += 4)
        for (int axis = 0; axis < 3; ++axis) p[axis] *= burstGrowth;
    cloud->changed(MeshArray::positions);
}
