#version 150 core

// Vertex colours as they come, alpha included: the colour, flat and overlay programs.

in vec4 v_colour;

out vec4 fragColour;

void main() {
    fragColour = v_colour;
}
