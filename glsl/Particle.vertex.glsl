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
// The first field's colour flash and shiver are done here too, so that neither rewrites a
// vertex:
// - u_meshParameters.x: 0 for no flash, else 1 + the first cube lit in a palette colour
//   (0 ... 4); the others are dimmed to a quarter;
// - u_meshParameters.y: 1 while the field shivers: each vertex is raised by its own draw
//   from the demo's random source, vertex i by draw i + 1 after the generator state whose
//   high and low 16 bits are u_meshParameters.z and .w.

uniform mat4 u_projectionMatrix;
uniform mat4 u_cameraMatrix;
uniform mat4 u_objectPositionMatrix;
uniform mat4 u_meshSpaceTransform;
uniform vec4 u_meshParameters;

in vec4 a_vertexPos;
in vec4 a_vertexNormal;
in vec4 a_colour;
in vec4 a_meshSpaceTransformOffset;

out vec3 v_position;
out vec3 v_normal;
out vec4 v_colour;

#include "include/Eye.glsl"
#include "include/Random.glsl"

const int cubeVertices = 36;
const vec3 flashPalette[3] = vec3[3](vec3(1.0, 0.41568628, 0.59607846),
                                     vec3(0.41960785, 0.9490196, 0.78039217),
                                     vec3(0.7764706, 0.3882353, 0.92156863));

// Every fifth cube from the first one lit takes a palette colour, the rest are dimmed.
vec3 flashed(vec3 colour) {
    int first = int(u_meshParameters.x) - 1;
    if (first < 0) return colour;
    int cube = gl_VertexID / cubeVertices;
    if (cube >= first && (cube - first) % 5 == 0) return flashPalette[cube % 3] * 0.25;
    return colour * 0.25;
}

vec3 shivered(vec3 position) {
    if (u_meshParameters.y == 0.0) return position;
    uint state = (uint(u_meshParameters.z) << 16u) | uint(u_meshParameters.w);
    position.y += randomUnit(state, uint(gl_VertexID) + 1u);
    return position;
}

const float fadeNear = 0.75;  // fully faded at this distance from the eye
const float fadeFar = 3.0;    // fully shown from this distance

void main() {
    vec3 centre = -a_meshSpaceTransformOffset.xyz;
    mat3 spin = mat3(u_meshSpaceTransform);
    vec3 corner = spin * (shivered(a_vertexPos.xyz) - centre);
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
    v_colour = vec4(flashed(a_colour.rgb) * farGain, a_colour.a * nearFade * nearDim);
    gl_Position = u_projectionMatrix * u_cameraMatrix * world;
}
