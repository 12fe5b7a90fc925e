#version 150 core

// Text over a finished frame, in the window only: positions already in clip space, texture
// coordinates into the glyph atlas.

in vec4 a_vertexPos;
in vec2 a_texCoord;
in vec4 a_colour;

out vec2 v_texCoord;
out vec4 v_colour;

void main() {
    v_texCoord = a_texCoord;
    v_colour = a_colour;
    gl_Position = a_vertexPos;
}
