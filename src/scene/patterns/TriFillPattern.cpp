#include "scene/patterns/TriFillPattern.h"

#include <algorithm>
#include <cmath>

#include "matrix/Angles.h"
#include "scene/patterns/PatternGeometry.h"
#include "scene/patterns/TunnelPattern.h"

namespace patterns {

namespace {

constexpr float radius = 0.2f;
// Triangles this near the scan line face the viewer; beyond the outer band they face away.
constexpr float innerBand = 0.005f;
constexpr float outerBand = 0.105f;

}  // namespace

TriFillPattern::TriFillPattern(int materialId, const TunnelPattern* tunnel)
    : TunnelFollower(materialId, tunnel),
      hexagon(createSplitHexagonTriangles(twoPiF, radius, 6, Vec4(1, 1, 0, 1), materialId)) {
    hexagon.node.position.z = 1.5f;
    node.children.push_back(&hexagon.node);
    float top = 0, bottom = 0;
    for (const Node* child : hexagon.node.children) {
        top = std::max(top, child->position.y);
        bottom = std::min(bottom, child->position.y);
    }
    sweepStart = -(outerBand + top);
    sweepRate = top - bottom + 2 * outerBand;
}

void TriFillPattern::update(double t) {
    hexagon.node.rotation.z = tunnelTurn();
    const float line = static_cast<float>(sweepRate * t + sweepStart);

    // The test uses the children's pivots, which mirror their triangles through the
    // centre, so the band lights the top of the hexagon first while it rises.
    Mat4 turn = hexagon.node.orientation;
    turn.rotate(hexagon.node.rotation.x, hexagon.node.rotation.y, hexagon.node.rotation.z);
    for (Node* child : hexagon.node.children) {
        const Vec4 pivot = child->position;
        const float a = std::fabs(turn.transform(pivot).y - line);
        if (a < innerBand) {
            child->rotation.x = 0;
        } else if (a > outerBand) {
            child->rotation.x = piF;  // turned away and culled
        } else {
            const float w = (a - innerBand) / (outerBand - innerBand);
            const long n = static_cast<long>(std::pow(2.0, (w - 1) * 10) * 10);
            child->rotation.x = n % 2 != 0 ? piF : 0;
        }
    }
}

}  // namespace patterns
