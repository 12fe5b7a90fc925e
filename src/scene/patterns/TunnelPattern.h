#pragma once

#include <deque>

#include "scene/patterns/Pattern.h"

struct Object;

namespace patterns {

class HexPattern;

// Blue hexagonal rings joined by black walls rush towards the viewer along a parabola
// that drifts right and down; once the first ring arrives the tunnel centres and slowly
// turns. The first ring to pass the camera clears the honeycomb.
class TunnelPattern : public Pattern {
public:
    TunnelPattern(int materialId, HexPattern* hexPattern);

    void update(double t) override;

    struct Ring {
        double startTime;  // local time at which the ring appeared
        Vec4 position;
    };

    static constexpr int maxRings = 19;  // a ring every 1/6 s, living 3 s

    Vec4 ringColour = Vec4(0, 0.7058824f, 1, 1);
    HexPattern* hexPattern;
    float zStart = -15;
    float zEnd = 3;
    float spacing = 1;
    float speed = 6;
    std::deque<Ring> rings;  // newest first
    Object* tunnelObject;
    double firstArrival = -1;

private:
    void rebuildObject();
};

}  // namespace patterns
