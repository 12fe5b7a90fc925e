#include "scene/oncloud/SimpleWipePattern.h"

#include "matrix/Easing.h"
#include "object/Node.h"

namespace oncloud {

SimpleWipePattern::SimpleWipePattern(int materialId) : Pattern(white) {
    node.object = quad(-size / 2, size / 2, size, black, materialId);
}

void SimpleWipePattern::update(double t) {
    const float half = 0.2585f;
    double x = 50;
    if (t < half)
        x = size - easeInOutCubic(size, half, t);
    else if (t < 0.517)
        x = -easeInOutCubic(size, half, t - half);
    node.position.x = static_cast<float>(x);
}

}  // namespace oncloud
