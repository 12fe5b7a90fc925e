#pragma once

#include "scene/patterns/Pattern.h"

namespace patterns {

// Blue hexagon outlines appear one every 1/6 s from the centre outward into a honeycomb
// of up to 24, until the tunnel's first ring passes the camera and clears them.
class HexPattern : public Pattern {
public:
    explicit HexPattern(int materialId);

    void update(double t) override;
    // Empties the honeycomb for good.
    void clear();

    static constexpr int maxHexagons = 24;
    Vec4 hexColour = Vec4(0, 0.7058824f, 1, 1);
    int materialId;
    Vec4 positions[maxHexagons];  // sorted by distance from the centre
    bool done = false;
};

}  // namespace patterns
