#version 150 core

// The atlas holds white glyphs with their coverage as alpha; the vertex colour tints them.

#include "include/TexturedInputs.glsl"

void main() {
    fragColour = v_colour * vec4(1.0, 1.0, 1.0, texture(s_texture0, v_texCoord).a);
}
