#version 150 core

// Unlit vertex colours, alpha included (the additive pass weighs colour by it).

uniform mat4 u_projectionMatrix;
uniform mat4 u_cameraMatrix;
uniform mat4 u_objectPositionMatrix;

in vec4 a_vertexPos;
in vec4 a_colour;

out vec4 v_colour;

void main() {
    v_colour = a_colour;
    gl_Position = u_projectionMatrix * u_cameraMatrix * u_objectPositionMatrix * a_vertexPos;
}
