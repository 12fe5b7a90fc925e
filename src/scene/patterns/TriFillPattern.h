#pragma once

#include "scene/patterns/Pattern.h"

namespace patterns {

class TunnelPattern;

// A yellow hexagon of 24 small triangles, turning with the tunnel, of which only those
// near a horizontal scan line rising through it in the first second face the viewer; the
// band's edges flicker in stripes.
class TriFillPattern : public Pattern {
public:
    TriFillPattern(int materialId, TunnelPattern* tunnel);

    void update(double t) override;

    Vec4 colour = Vec4(1, 1, 0, 1);
    int materialId;
    Node* hexagon;
    float radius = 0.2f;
    TunnelPattern* tunnel;
    float sweepStart;
    float sweepRate;
    float innerBand = 0.005f;
    float outerBand = 0.105f;
};

}  // namespace patterns
