#include "scene/oncloud/OnCloudPattern.h"

#include "object/Object.h"
#include "object/ObjectFactory.h"

const Vec4 OnCloudPattern::white(1, 1, 1, 1);
const Vec4 OnCloudPattern::black(0, 0, 0, 1);

Object* OnCloudPattern::quad(float left, float right, float height, const Vec4& colour, int materialId) {
    Object* object = new Object(4, 2);
    setBar(object, left, right, height);
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) object->triangles[i] = triangles[i];
    object->setAllColours(colour);
    object->materialId = materialId;
    return object;
}
