#pragma once

#include "matrix/Angles.h"
#include "scene/patterns/Pattern.h"

namespace patterns {

class TunnelPattern;

// A red wedge rises, backs away, grows a curved edge and opens into a disc, which becomes
// a hexagon of six triangles; they catch up with the tunnel's turn and fly apart towards
// the viewer at the tunnel's speed, tumbling.
class TriArcHexPattern : public Pattern {
public:
    TriArcHexPattern(int materialId, TunnelPattern* tunnel);

    void update(double t) override;

    Vec4 colour = Vec4(1, 0, 0, 1);
    int materialId;
    Node arc;
    Node* triangles;
    Vec4 savedPositions[6];
    int order[6] = {0, 2, 1, 3, 5, 4};
    float startZ = 1.7f;
    float endZ = 1.2f;
    float radius = 0.2f;
    float startAngle = static_cast<float>(0.2 * pi);  // a wedge
    TunnelPattern* tunnel;
};

}  // namespace patterns
