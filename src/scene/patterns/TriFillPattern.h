#pragma once

#include "object/NodeGroup.h"
#include "scene/patterns/TunnelPattern.h"

namespace patterns {

// A yellow hexagon of 24 small triangles, turning with the tunnel, of which only those
// near a horizontal scan line rising through it in the first second face the viewer; the
// band's edges flicker in stripes.
class TriFillPattern : public TunnelFollower {
public:
    TriFillPattern(int materialId, const TunnelPattern* tunnel);

    void update(double t) override;

    NodeGroup hexagon;

private:
    float sweepStart;  // where the scan line starts
    float sweepRate;   // how far it rises a second
};

}  // namespace patterns
