#version 150 core

// Clear parts of the picture (texture alpha below one half) are discarded: they write
// neither colour nor depth, so whatever lies behind the shape shows through, in both
// passes. Opaque pictures are drawn unchanged.

#include "include/TexturedInputs.glsl"

void main() {
    vec4 texel = texture(s_texture0, v_texCoord);
    if (texel.a < 0.5) discard;
    fragColour = texel * v_colour;
}
