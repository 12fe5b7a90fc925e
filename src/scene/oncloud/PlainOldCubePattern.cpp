#include "scene/oncloud/PlainOldCubePattern.h"

#include "matrix/Angles.h"
#include "object/Light.h"
#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"

namespace oncloud {

PlainOldCubePattern::PlainOldCubePattern(int materialId) : Pattern(black) {
    Object* object = createCube();
    object->computeFaceNormals();
    object->setAllColours(white);
    object->materialId = materialId;
    cube = new Node();
    cube->object = object;
    node.children.push_back(cube);

    light = new Light();
    light->ambient = 0;
    Node* lightNode = new Node();
    lightNode->light = light;
    lightNode->orientation.rotate(0, static_cast<float>(-0.35 * pi), 0);
    lightNode->position.x = 20;
    node.children.push_back(lightNode);
}

void PlainOldCubePattern::update(double t) {
    cube->rotation.x = static_cast<float>(t);
    cube->rotation.y = static_cast<float>(t * 0.5);
}

}  // namespace oncloud
