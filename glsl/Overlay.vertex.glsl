#version 150 core

// What is drawn over the whole frame (the full-screen overlay, the studio's text): positions
// are already in clip space; texture coordinates pass on to the text's glyph atlas.

in vec4 a_vertexPos;
in vec4 a_colour;
in vec2 a_texCoord;

out vec4 v_colour;
out vec2 v_texCoord;

void main() {
    v_colour = a_colour;
    v_texCoord = a_texCoord;
    gl_Position = a_vertexPos;
}
