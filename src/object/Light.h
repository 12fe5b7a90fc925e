#pragma once

#include "matrix/Vec4.h"

// A light or projector carried by a Node. The renderer derives its world position,
// direction and projector matrix every frame.
struct Light {
    Vec4 direction = Vec4(0, 0, -1, 0);  // in the node's space
    Vec4 colour = Vec4(1, 1, 1, 1);
    float ambient = 0.25f;
    unsigned int projTexture = 0;  // GL 2D texture cast by the light; 0 = none
    Vec4 projColour = Vec4(1, 1, 1, 1);
};
