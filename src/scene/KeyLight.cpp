/*
 * Builds the key light's node: the one rotation about Y both turns its orientation and swings its
 * position out from the origin.
 */
#include "scene/KeyLight.h"

#include "matrix/Angles.h"
#include "matrix/Mat4.h"
#include "object/Node.h"

Node createKeyLight(Light* light) {
    const float theta = static_cast<float>(-0.35 * pi);
    Node node;
    const Mat4 turn = Mat4::rotationY(theta);
    node.orientation.premultiply(turn);
    node.position = turn.transform(Vec4(0, 0, 8, 1));
    node.light = light;
    return node;
}
