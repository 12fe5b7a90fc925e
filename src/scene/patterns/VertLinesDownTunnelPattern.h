#pragma once

#include "object/MeshValues.h"
#include "object/Node.h"
#include "object/NodePose.h"
#include "object/Object.h"
#include "scene/patterns/TunnelPattern.h"

namespace patterns {

// Nine thin white lines drop in one by one, then rush down the tunnel at its speed,
// turning with it from the angle it had when they left. They leave once.
class VertLinesDownTunnelPattern : public TunnelFollower {
public:
    VertLinesDownTunnelPattern(int materialId, const TunnelPattern* tunnel);

    void update(double t) override;

    static constexpr int numLines = 9;
    Node lines;
    Node lineNodes[numLines];

    // The lines keep the length they had when they left, and leave once.
    struct State {
        double launchTime;
        float launchAngle;
        NodePose lines;
        MeshValues lineMeshes[numLines];
    };
    State state() const;
    void restore(const State& state);

private:
    Object lineObjects[numLines];
    double launchTime = -1;  // when the lines left; -1 until then
    float launchAngle = 0;   // the tunnel's angle then
};

}  // namespace patterns
