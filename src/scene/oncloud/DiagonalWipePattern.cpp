/*
 * Hangs twenty child nodes that share one black bar quad under a group turned 45 degrees, and
 * widens them all together each frame.
 */
#include "scene/oncloud/DiagonalWipePattern.h"

#include "matrix/Angles.h"
#include "object/Node.h"

namespace oncloud {

DiagonalWipePattern::DiagonalWipePattern(int materialId) : Pattern(white) {
    node.rotation.z = quarterPiF;
    Object* bar = quad(-barWidth / 2, barWidth / 2, length, black, materialId);
    for (int i = 0; i < count; ++i) {
        Node* child = new Node();
        child->object = bar;
        // The bar centres run barWidth apart from firstX, so twenty 0.25-wide bars are centred
        // from -2.5 to 2.25.
        child->position.x = i * barWidth + firstX;
        // A zero x scale hides every bar until the first update.
        child->orientation = Mat4::scale(0, 1, 1);
        node.children.push_back(child);
    }
}

void DiagonalWipePattern::update(double localTime) {
    // Full width (touching bars) at 0.517 s, when its window on the clouds closes.
    const float s = static_cast<float>(localTime * (1 / 0.517));
    // s is not clamped: after 0.517 s the bars keep widening and overlap.
    for (Node* child : node.children) child->orientation = Mat4::scale(s, 1, 1);
}

}  // namespace oncloud
