/*
 * Animates nine white lines under one group node. Each grows down from a shared top edge in turn.
 * At a cue the whole group flies along z at the tunnel's speed and turns by how far the tunnel has
 * turned since then. state and restore capture the launch values, the group's pose and each line's
 * mesh.
 */
#include "scene/patterns/VertLinesDownTunnelPattern.h"

#include "matrix/Easing.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "scene/Cues.h"
#include "scene/patterns/PatternGeometry.h"
#include "scene/patterns/TunnelPattern.h"
#include "util/Assert.h"

namespace patterns {

namespace {

constexpr float lineWidth = 0.005f;
constexpr float lineSpacing = 0.05f;
constexpr float top = 0.2f;
constexpr float bottom = -0.2f;
constexpr float linesZ = 1.2f;

}  // namespace

VertLinesDownTunnelPattern::VertLinesDownTunnelPattern(int materialId, const TunnelPattern* tunnel)
    : TunnelFollower(materialId, tunnel) {
    int i = 0;
    // x steps by 0.05 from -0.18; the assert requires all nine lines to exist before x reaches
    // 0.22.
    for (float x = -0.18f; x < 0.22f && i < numLines; x += lineSpacing, ++i) {
        Node& line = lineNodes[i];
        line.position.x = x;
        // Zero height at first: all four corners on the top edge.
        lineObjects[i] = flat(createQuad(-lineWidth / 2, top, lineWidth / 2, top, white()));
        lineObjects[i].opaque = false;
        line.object = &lineObjects[i];
        lines.children.push_back(&line);
    }
    ASSERT(i == numLines);
    lines.position.z = linesZ;
    node.children.push_back(&lines);
}

void VertLinesDownTunnelPattern::update(double t) {
    if (launchTime < 0) {
        // Line i starts at 0.05·i s, so the last starts at 0.4 s. Two of its corners stay on the
        // top edge and the other two move down by an eased part of the 0.4 drop.
        for (int i = 0; static_cast<float>(i) * 0.05f <= t && i < numLines; ++i) {
            float* v = lineObjects[i].positions.data();
            v[1] = v[5] = top;
            v[9] = v[13] = top + static_cast<float>(easeInOutExpo(bottom - top, 0.1, t - 0.05 * i));
            lineObjects[i].changed(MeshArray::positions);
        }
        if (t > Cues::patterns::linesLaunch) {
            launchTime = t;
            launchAngle = tunnelTurn();
        }
    }
    if (launchTime >= 0) {
        // At launch z is 1.2, and it grows 6 units a second after that.
        lines.position.z = static_cast<float>((t - launchTime) * TunnelPattern::speed + linesZ);
        lines.rotation.z = tunnelTurn() - launchAngle;
    }
}

VertLinesDownTunnelPattern::State VertLinesDownTunnelPattern::state() const {
    State state{launchTime, launchAngle, NodePose::of(lines), {}};
    for (int i = 0; i < numLines; ++i) state.lineMeshes[i] = MeshValues::of(lineObjects[i]);
    return state;
}

void VertLinesDownTunnelPattern::restore(const State& state) {
    launchTime = state.launchTime;
    launchAngle = state.launchAngle;
    state.lines.applyTo(lines);
    for (int i = 0; i < numLines; ++i) state.lineMeshes[i].applyTo(lineObjects[i]);
}

}  // namespace patterns
