#pragma once

#include <cstdint>

#include "matrix/Mat4.h"
#include "matrix/Vec4.h"

// One light of a frame, in world space, as collected from the node tree.
struct LightParams {
    Vec4 position = Vec4(0, 0, 0, 0);
    Vec4 direction = Vec4(0, 0, 0, 0);
    Mat4 viewMatrix;  // world -> projector texture coordinates (projective)
    Vec4 colour = Vec4(0, 0, 0, 0);
    float ambient = 0;
    uint32_t projTexture = 0;
    Vec4 projColour = Vec4(0, 0, 0, 0);
};
