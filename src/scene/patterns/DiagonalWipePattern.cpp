#include "scene/patterns/DiagonalWipePattern.h"

#include "matrix/Angles.h"
#include "scene/patterns/PatternGeometry.h"

namespace patterns {

DiagonalWipePattern::DiagonalWipePattern(int materialId) : Pattern(std::nullopt) {
    node.rotation.z = quarterPiF;
    bar = createQuad(barWidth / 2, length / 2, Vec4(0, 0, 0, 1), materialId);
    for (int i = 0; i < count; ++i) {
        bars[i].object = bar;
        bars[i].position.x = i * barWidth + firstX;
        bars[i].orientation = Mat4::scale(0, 1, 1);
        node.children.push_back(&bars[i]);
    }
}

void DiagonalWipePattern::update(double t) {
    for (Node& b : bars) b.orientation = Mat4::scale(static_cast<float>(t), 1, 1);
}

}  // namespace patterns
