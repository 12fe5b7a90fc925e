/*
 * Defines OnCloudPattern's opaque white and black, and a helper that builds a flat quad centred on
 * y = 0 and sets its material.
 */
#include "scene/oncloud/OnCloudPattern.h"

#include "object/Object.h"
#include "object/ObjectFactory.h"

const Vec4 OnCloudPattern::white(1, 1, 1, 1);
const Vec4 OnCloudPattern::black(0, 0, 0, 1);

Object* OnCloudPattern::quad(float left, float right, float height, const Vec4& colour, int materialId) {
    Object* object = createQuad(left, -height / 2, right, height / 2, colour);
    object->materialId = materialId;
    return object;
}
