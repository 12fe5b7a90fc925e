#pragma once

#include "object/Node.h"
#include "object/NodeGroup.h"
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

private:
    Object arcObject;
};

}  // namespace patterns
