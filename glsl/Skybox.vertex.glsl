#version 150 core

// A clip-space quad on the far plane, behind everything else; each corner's view ray is
// rebuilt from the inverse projection and the inverse camera matrix (the renderer passes
// both inverted for the sky).

uniform mat4 u_projectionMatrix;
uniform mat4 u_cameraMatrix;

in vec4 a_vertexPos;

out vec3 v_direction;

void main() {
    vec4 farPoint = u_projectionMatrix * vec4(a_vertexPos.xy, 1.0, 1.0);
    v_direction = mat3(u_cameraMatrix) * (farPoint.xyz / farPoint.w);
    gl_Position = vec4(a_vertexPos.xy, 1.0, 1.0);
}
