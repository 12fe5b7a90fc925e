#version 150 core

// Clear parts of the picture (texture alpha below one half) are discarded: they write
// neither colour nor depth, so whatever lies behind the shape shows through, in both
// passes. Opaque pictures are drawn unchanged.

uniform sampler2D s_texture0;

in vec2 v_texCoord;
in vec4 v_colour;

out vec4 fragColour;

void main() {
    vec4 texel = texture(s_texture0, v_texCoord);
    if (texel.a < 0.5) discard;
    fragColour = texel * v_colour;
}
