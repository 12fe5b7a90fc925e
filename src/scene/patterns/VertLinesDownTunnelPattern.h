#pragma once

#include "scene/patterns/Pattern.h"

namespace patterns {

class TunnelPattern;

// Nine thin white lines drop in one by one, then rush down the tunnel at its speed,
// turning with it from the angle it had when they left.
class VertLinesDownTunnelPattern : public Pattern {
public:
    VertLinesDownTunnelPattern(int materialId, TunnelPattern* tunnel);

    void update(double t) override;

    static constexpr int numLines = 9;
    Vec4 lineColour = Vec4(1, 1, 1, 1);
    int materialId;
    Node lines;
    Node lineNodes[numLines];
    float lineWidth = 0.005f;
    float lineSpacing = 0.05f;
    float top = 0.2f;
    float bottom = -0.2f;
    float linesZ = 1.2f;
    TunnelPattern* tunnel;

    // The launch is taken once per process and never reset, so the lines leave only once.
    static double launchTime;
    static float launchAngle;
};

}  // namespace patterns
