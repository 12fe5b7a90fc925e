#version 150 core

// The bridge's points, handed to the geometry stage in camera space with their colour. The
// colour's fourth component it hands on is not a colour: it is the point's twist angle in
// radians, u_meshParameters.x for the even points and the opposite turn for the odd ones.

uniform mat4 u_cameraMatrix;
uniform mat4 u_objectPositionMatrix;
uniform vec4 u_meshParameters;

in vec4 a_vertexPos;
in vec4 a_colour;

out vec4 g_colour;

void main() {
    gl_Position = u_cameraMatrix * u_objectPositionMatrix * a_vertexPos;
    float twist = u_meshParameters.x;
    g_colour = vec4(a_colour.rgb, gl_VertexID % 2 == 0 ? twist : -twist);
}
