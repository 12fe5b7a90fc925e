#pragma once

#include "object/NodeGroup.h"
#include "scene/Pattern.h"

namespace patterns {

class TunnelPattern;

// A yellow hexagon of 24 small triangles, turning with the tunnel, of which only those
// near a horizontal scan line rising through it in the first second face the viewer; the
// band's edges flicker in stripes.
class TriFillPattern : public Pattern {
public:
    TriFillPattern(int materialId, const TunnelPattern* tunnel);

    void update(double t) override;

    NodeGroup hexagon;

private:
    const TunnelPattern* tunnel;
    float sweepStart;  // where the scan line starts
    float sweepRate;   // how far it rises a second
};

}  // namespace patterns
