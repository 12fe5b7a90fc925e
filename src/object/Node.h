#pragma once

#include <vector>

#include "matrix/Mat4.h"
#include "matrix/Vec4.h"

struct Light;
struct Object;

// An element of the scene graph. Its local matrix is T(position) * Rz * Ry * Rx * orientation
// with the angles of `rotation`; its world matrix is the parent's world matrix times that.
// A node points to its light, its object and its children and owns none of them: the scene
// that builds a tree keeps its nodes, objects and lights (as members, or in containers that
// never move them), and a node or object may appear in more than one place.
struct Node {
    Vec4 position = Vec4(0, 0, 0, 1);
    Mat4 orientation = Mat4::identity();
    Vec4 rotation = Vec4(0, 0, 0, 0);  // radians about x, y, z; w unused
    Light* light = nullptr;
    Object* object = nullptr;
    std::vector<Node*> children;

    Mat4 localMatrix() const {
        Mat4 r = orientation;
        r.rotate(rotation.x, rotation.y, rotation.z);
        return r.translate(position);
    }
};
