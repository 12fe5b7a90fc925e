/*
 * Drives six ring strips through timed phases of local time. A sweep grows each arc to a full
 * circle, while ring i turns from i radians at one radian a second until 1.8 s. A merge front then
 * pushes the rings out to the outer radius, and the circle splits into four shrinking quarters.
 * removeArc takes rings off the pattern node, and state and restore capture poses, strip meshes
 * and which rings still hang there.
 */
#include "scene/patterns/CirclePattern.h"

#include <algorithm>
#include <cmath>

#include "matrix/Angles.h"
#include "matrix/Easing.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "scene/Phase.h"
#include "scene/patterns/PatternGeometry.h"

namespace patterns {

namespace {

// 0.8 / 6 is about 0.133, so ring radii run from 0.2 for ring 0 to about 0.867 for ring 5, the
// radius outerRadius matches.
constexpr float ringSpacing = static_cast<float>(0.8 / CirclePattern::numArcs);
// The outermost radius, which the merging front reaches at the end of its 0.9 s.
const double outerRadius = static_cast<double>(static_cast<float>(5 * ringSpacing)) + 0.2;

}  // namespace

CirclePattern::CirclePattern(int materialId) : Pattern(materialId, white()) {
    for (int i = 0; i < numArcs; ++i) {
        arcObjects[i] = flat(createStrip(black()));
        arcs[i].object = &arcObjects[i];
        node.children.push_back(&arcs[i]);
    }
}

float CirclePattern::ringRadius(int i) { return static_cast<float>(i * ringSpacing + 0.2); }

void CirclePattern::removeArc(int i) {
    auto& children = node.children;
    // A ring already taken off is left alone, so removing it twice does nothing.
    children.erase(std::remove(children.begin(), children.end(), &arcs[i]), children.end());
}

void CirclePattern::update(double t) {
    // Sweep: the rings draw themselves clockwise from the top (change 2 pi + 0.01).
    if (Phase::running(t, 1.8)) {
        const float a = static_cast<float>(easeInOutCubic(twoPiF + 0.01, 1.8, t));
        for (int i = 0; i < numArcs; ++i) setArcStrip(arcObjects[i], a, ringRadius(i), ringWidth);
    } else if (Phase::settling(t, 1.8)) {
        for (int i = 0; i < numArcs; ++i)
            setArcStrip(arcObjects[i], twoPiF, ringRadius(i), ringWidth);
    }

    // Spin: each ring turns clockwise at 1 rad/s from its own starting angle.
    if (t < 1.8)
        for (int i = 0; i < numArcs; ++i) arcs[i].rotation.z = static_cast<float>(i - t);

    // Merge: an expanding front carries the rings it passes outward.
    const double d = t - 1.8;
    if (Phase::running(d, 0.9)) {
        // At d = 0.45 the front is about 0.433, so rings 0 (0.2) and 1 (0.333) ride it while ring
        // 2 (0.467) still waits.
        const double front = (outerRadius / 0.9) * d;
        for (int i = 0; i < numArcs; ++i)
            if (ringRadius(i) < front)
                setArcStrip(arcObjects[i], twoPiF, static_cast<float>(front), ringWidth);
    } else if (Phase::settling(d, 0.9)) {
        // Rings 0 and 1 go, and rings 2 to 5 all sit on the outer radius to become the four
        // quarters.
        for (int i = 0; i < numArcs - 4; ++i) removeArc(i);
        for (int i = 2; i < numArcs; ++i)
            setArcStrip(arcObjects[i], twoPiF, static_cast<float>(outerRadius), ringWidth);
    }

    // Quarters: the circle splits into four quarter arcs that shrink to nothing.
    const double g = t - 2.95;
    if (Phase::running(g, 0.65)) {
        // The quarter angle runs from pi/2 down to 0 over the 0.65 s.
        const float a = static_cast<float>(halfPiF - g * (halfPiF / 0.65));
        for (int i = 2; i < numArcs; ++i) {
            // Rings 2, 3, 4 and 5 turn by 2 pi, 3 pi/2, pi and pi/2, so each covers a different
            // quarter.
            arcs[i].rotation.z = static_cast<float>((6 - i) * halfPi);
            setArcStrip(arcObjects[i], a, static_cast<float>(outerRadius), ringWidth);
        }
    } else if (Phase::settling(g, 0.65)) {
        for (int i = 0; i < numArcs; ++i) removeArc(i);
    }
}

CirclePattern::State CirclePattern::state() const {
    State state;
    for (int i = 0; i < numArcs; ++i) {
        state.arcs[i] = NodePose::of(arcs[i]);
        state.strips[i] = MeshValues::of(arcObjects[i]);
        state.shown[i] =
            std::find(node.children.begin(), node.children.end(), &arcs[i]) != node.children.end();
    }
    return state;
}

// Children are rebuilt in index order, which is the order removeArc leaves them in.
void CirclePattern::restore(const State& state) {
    node.children.clear();
    for (int i = 0; i < numArcs; ++i) {
        state.arcs[i].applyTo(arcs[i]);
        state.strips[i].applyTo(arcObjects[i]);
        if (state.shown[i]) node.children.push_back(&arcs[i]);
    }
}

}  // namespace patterns
