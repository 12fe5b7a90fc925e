#version 150 core

// The bridge's points, handed to the geometry stage in camera space. The colour's fourth
// component is not a colour: it is the point's twist angle in radians.

uniform mat4 u_cameraMatrix;
uniform mat4 u_objectPositionMatrix;

in vec4 a_vertexPos;
in vec4 a_colour;

out vec4 g_colour;

void main() {
    gl_Position = u_cameraMatrix * u_objectPositionMatrix * a_vertexPos;
    g_colour = a_colour;
}
