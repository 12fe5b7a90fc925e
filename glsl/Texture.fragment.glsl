#version 150 core

uniform sampler2D s_texture0;

in vec2 v_texCoord;
in vec4 v_colour;

out vec4 fragColour;

void main() {
    fragColour = texture(s_texture0, v_texCoord) * v_colour;
}
