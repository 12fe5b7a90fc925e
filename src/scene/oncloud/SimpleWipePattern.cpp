/*
 * Moves the black square along x with local time, from x = size down to 0 over the first 0.2585 s
 * and then on to -size by 0.517 s.
 */
#include "scene/oncloud/SimpleWipePattern.h"

#include "matrix/Easing.h"
#include "object/ObjectFactory.h"

namespace oncloud {

SimpleWipePattern::SimpleWipePattern(int materialId)
    : Pattern(materialId, white()),
      square(flat(createQuad(-size / 2, -size / 2, size / 2, size / 2, black()))) {
    node.object = &square;
}

void SimpleWipePattern::update(double t) {
    const float half = 0.2585f;
    // Parked at x = 50, out of view, once both slides are over.
    double x = 50;
    if (t < half)
        x = size - easeInOutCubic(size, half, t);
    else if (t < 0.517)
        x = -easeInOutCubic(size, half, t - half);
    node.position.x = static_cast<float>(x);
}

}  // namespace oncloud
