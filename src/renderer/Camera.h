#pragma once

#include "matrix/Mat4.h"
#include "matrix/Vec4.h"

// The pose of a view. Its world transform is T(position) * orientation; it looks along its
// own -Z with +Y up.
struct Camera {
    Vec4 position;
    Mat4 orientation = Mat4::identity();

    Vec4 forward() const { return orientation.transform(Vec4(0, 0, -1, 0)); }

    // The inverse of the world transform; all zeros (with an ERROR line) when singular.
    Mat4 viewMatrix() const {
        return (Mat4::translation(position.x, position.y, position.z) * orientation).inverse();
    }
};
