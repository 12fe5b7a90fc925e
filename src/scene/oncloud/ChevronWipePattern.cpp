#include "scene/oncloud/ChevronWipePattern.h"

#include <cmath>

#include "matrix/Angles.h"
#include "matrix/Easing.h"
#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"

namespace oncloud {

namespace {

Object* pointingRight(float size, const Vec4& colour, int materialId) {
    Object* object = createTriangle(2 * size, size);
    object->transform(Mat4::rotationZ(-halfPiF));
    object->setAllColours(colour);
    object->materialId = materialId;
    return object;
}

}  // namespace

ChevronWipePattern::ChevronWipePattern(int materialId) : Pattern(white) {
    Object* blackChevron = pointingRight(size, black, materialId);
    Object* whiteChevron = pointingRight(size, white, materialId);
    for (int i = 0; i < count; ++i) {
        Node* child = new Node();
        child->object = i % 2 == 0 ? blackChevron : whiteChevron;
        child->position.x = -50;  // out of view until it slides in
        node.children.push_back(child);
        targets.push_back(firstTarget - i * spacing);
    }
}

Node* ChevronWipePattern::chevron(int i) const { return node.children[count - 1 - i]; }

void ChevronWipePattern::turn(double s) {
    node.rotation.z = static_cast<float>(easeInOutExpo(1, 1, s) * halfPiF);
}

}  // namespace oncloud
