#version 150 core

// The full-screen overlay: positions are already in clip space.

in vec4 a_vertexPos;
in vec4 a_colour;

out vec4 v_colour;

void main() {
    v_colour = a_colour;
    gl_Position = a_vertexPos;
}
