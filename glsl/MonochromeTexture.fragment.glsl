#version 150 core

// Glyphs: the texture's alpha is the coverage; the vertex colour gives the colour and its
// alpha scales the coverage (letters fade with their vertex alpha).

#include "include/TexturedInputs.glsl"

void main() {
    float coverage = texture(s_texture0, v_texCoord).a;
    fragColour = vec4(v_colour.rgb, v_colour.a * coverage);
}
