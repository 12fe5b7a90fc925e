/*
 * Hangs a white cube and a side light under the pattern's node, then tumbles the cube about x and
 * y each frame.
 */
#include "scene/oncloud/PlainOldCubePattern.h"

#include "matrix/Angles.h"
#include "object/ObjectFactory.h"

namespace oncloud {

PlainOldCubePattern::PlainOldCubePattern(int materialId)
    : Pattern(materialId, black()), cubeObject(flat(createCube())) {
    // Face normals are computed for the lit material before the cube is coloured.
    cubeObject.computeFaceNormals();
    cubeObject.setAllColours(white());
    cube.object = &cubeObject;
    node.children.push_back(&cube);

    // With no ambient term, only the side light shades the cube.
    light.ambient = 0;
    lightNode.light = &light;
    lightNode.orientation.rotate(0, static_cast<float>(-0.35 * pi), 0);
    lightNode.position.x = 20;
    node.children.push_back(&lightNode);
}

void PlainOldCubePattern::update(double t) {
    cube.rotation.x = static_cast<float>(t);
    // x turns one radian per second, and y half as fast.
    cube.rotation.y = static_cast<float>(t * 0.5);
}

}  // namespace oncloud
