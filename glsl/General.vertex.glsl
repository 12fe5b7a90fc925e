#version 150 core

// Lit shapes. The outputs below are the interface of every fragment shader paired with
// this file (General, Kp, Projector); Particle.vertex.glsl writes the same ones.
//   v_position  world-space position
//   v_normal    world-space normal (not normalised)
//   v_colour    vertex colour with alpha
//   v_texCoord  texture coordinate (only read by shaders that sample a texture)

uniform mat4 u_projectionMatrix;
uniform mat4 u_cameraMatrix;
uniform mat4 u_objectPositionMatrix;

in vec4 a_vertexPos;
in vec4 a_vertexNormal;
in vec4 a_colour;
in vec2 a_texCoord;

out vec3 v_position;
out vec3 v_normal;
out vec4 v_colour;
out vec2 v_texCoord;

void main() {
    vec4 world = u_objectPositionMatrix * a_vertexPos;
    v_position = world.xyz;
    // The inverse transpose keeps normals perpendicular under non-uniform scaling.
    v_normal = transpose(inverse(mat3(u_objectPositionMatrix))) * a_vertexNormal.xyz;
    v_colour = a_colour;
    v_texCoord = a_texCoord;
    gl_Position = u_projectionMatrix * u_cameraMatrix * world;
}
