// Vertex colours, alpha included, unlit, at the node's place in the view.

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
