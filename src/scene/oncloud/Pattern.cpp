/*
 * Defines the patterns' shared colours, both fully opaque, and the quad helper, which builds a
 * quad centred on y = 0 and gives it the given material.
 */
#include "scene/oncloud/Pattern.h"

#include "object/Object.h"
#include "object/ObjectFactory.h"

namespace oncloud {

const Vec4 Pattern::white(1, 1, 1, 1);
const Vec4 Pattern::black(0, 0, 0, 1);

Object* Pattern::quad(float left, float right, float height, const Vec4& colour, int materialId) {
    // For example, height 0.5 spans y from -0.25 to 0.25.
    Object* object = createQuad(left, -height / 2, right, height / 2, colour);
    object->materialId = materialId;
    return object;
}

}  // namespace oncloud
