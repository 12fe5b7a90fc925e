#pragma once

#include "gl/GLHandle.h"

// The random source's units, Random::unitOf of every integer it gives, in a buffer texture
// (s_randomUnits) from which a shader takes the draws it makes itself (Random.glsl): 128 KB
// handed to GL once, when the renderer is made, instead of what the draws would move every
// frame.
class RandomUnits {
public:
    // A unit of its own, far above those the lights and materials take from 0 up: a
    // sampler of another type left on the same unit (an unused projector's, which stays at
    // 0) would make the draw fail. GL 3.2 gives a vertex stage at least 16.
    static constexpr int unit = 15;

    RandomUnits();

    // Binds the table on its unit.
    void bind() const;

private:
    BufferHandle buffer;
    TextureHandle texture;
};
