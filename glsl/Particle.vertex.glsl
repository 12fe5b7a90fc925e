#version 150 core

// Particle clouds: many small cubes in one object. Each vertex carries its cube's negated
// centre in a_meshSpaceTransformOffset, so u_meshSpaceTransform spins every cube about its
// own centre. Writes the outputs of General.vertex.glsl for General.fragment.glsl.

uniform mat4 u_projectionMatrix;
uniform mat4 u_cameraMatrix;
uniform mat4 u_objectPositionMatrix;
uniform mat4 u_meshSpaceTransform;

in vec4 a_vertexPos;
in vec4 a_vertexNormal;
in vec4 a_colour;
in vec4 a_meshSpaceTransformOffset;

out vec3 v_position;
out vec3 v_normal;
out vec4 v_colour;

void main() {
    vec3 centre = -a_meshSpaceTransformOffset.xyz;
    vec3 spun = (u_meshSpaceTransform * vec4(a_vertexPos.xyz - centre, 1.0)).xyz + centre;
    vec4 world = u_objectPositionMatrix * vec4(spun, 1.0);
    v_position = world.xyz;
    mat3 toWorld = mat3(u_objectPositionMatrix) * mat3(u_meshSpaceTransform);
    v_normal = toWorld * a_vertexNormal.xyz;
    v_colour = a_colour;
    gl_Position = u_projectionMatrix * u_cameraMatrix * world;
}
