#pragma once

// Two floats, used for texture coordinates.
struct Vec2 {
    float x, y;
    Vec2(float x, float y) : x(x), y(y) {}
};
