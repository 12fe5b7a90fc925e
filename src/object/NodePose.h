#pragma once

#include "matrix/Mat4.h"
#include "matrix/Vec4.h"
#include "object/Node.h"

// Where a node is and how it is turned, as a plain value: what a scene keeps of the nodes
// it moves when it hands out its state, and puts back into the same nodes.
struct NodePose {
    Vec4 position = Vec4(0, 0, 0, 1);
    Mat4 orientation = Mat4::identity();
    Vec4 rotation = Vec4(0, 0, 0, 0);

    static NodePose of(const Node& node) {
        return {node.position, node.orientation, node.rotation};
    }

    void applyTo(Node& node) const {
        node.position = position;
        node.orientation = orientation;
        node.rotation = rotation;
    }
};
