#version 150 core

// Particle clouds: many small cubes in one object. Each vertex carries its cube's negated
// centre in a_meshSpaceTransformOffset, so u_meshSpaceTransform spins every cube about its
// own centre. Writes the outputs of General.vertex.glsl for General.fragment.glsl.
//
// The cubes are drawn additively and should read as soft glowing cloud, not as boxes:
// - the normal at each corner points away from the cube's centre, so light and highlight
//   fall off smoothly across every face instead of lighting it flat, and a face turned to
//   the light shows a soft bright spot rather than a hard square;
// - cubes very close to the eye fade out, so that flying through a cloud does not fill the
//   picture with a few huge squares.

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

#include "include/Eye.glsl"

const float fadeNear = 0.75;  // fully faded at this distance from the eye
const float fadeFar = 3.0;    // fully shown from this distance

void main() {
    vec3 centre = -a_meshSpaceTransformOffset.xyz;
    mat3 spin = mat3(u_meshSpaceTransform);
    vec3 corner = spin * (a_vertexPos.xyz - centre);
    vec4 world = u_objectPositionMatrix * vec4(corner + centre, 1.0);
    v_position = world.xyz;

    mat3 toWorld = mat3(u_objectPositionMatrix);
    v_normal = toWorld * normalize(corner);

    // Judged by the cube's centre, so that a cube fades as a whole.
    float dist = distance(eyePosition(u_cameraMatrix),
                          (u_objectPositionMatrix * vec4(centre, 1.0)).xyz);
    float nearFade = smoothstep(fadeNear, fadeFar, dist);
    float nearDim = mix(0.4, 1.0, smoothstep(2.0, 14.0, dist));
    float farGain = mix(1.0, 3.0, smoothstep(5.0, 25.0, dist));
    v_colour = vec4(a_colour.rgb * farGain, a_colour.a * nearFade * nearDim);
    gl_Position = u_projectionMatrix * u_cameraMatrix * world;
}
