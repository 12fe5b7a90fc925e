#pragma once

#include "object/MeshValues.h"
#include "object/Node.h"
#include "object/NodeGroup.h"
#include "object/NodePose.h"
#include "object/Object.h"
#include "scene/patterns/TunnelPattern.h"

namespace patterns {

// A red wedge rises, backs away, grows a curved edge and opens into a disc, which becomes
// a hexagon of six triangles; they catch up with the tunnel's turn and fly apart towards
// the viewer at the tunnel's speed, tumbling.
class TriArcHexPattern : public TunnelFollower {
public:
    TriArcHexPattern(int materialId, const TunnelPattern* tunnel);

    void update(double t) override;

    Node arc;             // the wedge, then the disc
    NodeGroup triangles;  // the hexagon's six pieces, which take the disc's place
    Vec4 savedPositions[6];

    // Each phase leaves the wedge, the disc and the pieces as its last frame drew them; the
    // pieces take the disc's place once.
    struct State {
        NodePose arc;
        MeshValues sector;
        bool inPieces;
        NodeGroup::State pieces;
    };
    State state() const;
    void restore(const State& state);

private:
    Object arcObject;
};

}  // namespace patterns
