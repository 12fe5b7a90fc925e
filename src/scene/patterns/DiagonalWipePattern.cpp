/*
 * Widens twenty bars inside a node turned 45 degrees by scaling each bar's x with local time, at a
 * rate that reaches full width at fullAt.
 */
#include "scene/patterns/DiagonalWipePattern.h"

#include "matrix/Angles.h"
#include "object/ObjectFactory.h"

namespace patterns {

DiagonalWipePattern::DiagonalWipePattern(int materialId, std::optional<Vec4> background,
                                         double fullAt)
    : Pattern(materialId, background),
      widthPerSecond(1 / fullAt),
      bar(flat(createQuad(-barWidth / 2, -length / 2, barWidth / 2, length / 2, black()))) {
    node.rotation.z = quarterPiF;
    for (int i = 0; i < count; ++i) {
        bars[i].object = &bar;
        // Bar centres sit 0.25 apart from -2.5 to 2.25, so bars at scale 1 just touch.
        bars[i].position.x = i * barWidth + firstX;
        bars[i].orientation = Mat4::scale(0, 1, 1);
        node.children.push_back(&bars[i]);
    }
}

void DiagonalWipePattern::update(double t) {
    const float width = static_cast<float>(t * widthPerSecond);
    for (Node& b : bars) b.orientation = Mat4::scale(width, 1, 1);
}

}  // namespace patterns
