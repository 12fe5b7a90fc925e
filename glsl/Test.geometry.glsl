#version 150 core

// High quality: each point becomes a small crystal, an octahedron drawn out upright, that
// tumbles about the deck's axis (world z) by the point's twist angle. Faces are flat and
// wound counter-clockwise from outside, so the opaque pass culls the hidden half.

layout(points) in;
layout(triangle_strip, max_vertices = 24) out;

uniform mat4 u_projectionMatrix;
uniform mat4 u_cameraMatrix;

#include "include/PointShape.glsl"

const float radius = 0.013;
const float height = 0.024;

// Equator corners in an order that makes (e[i], apex, e[i + 1]) counter-clockwise from
// outside; a quarter turn about y lets the equator face the light diagonally.
const vec3 equator[4] = vec3[4](vec3(0.7071, 0.0, 0.7071), vec3(-0.7071, 0.0, 0.7071),
                                vec3(-0.7071, 0.0, -0.7071), vec3(0.7071, 0.0, -0.7071));

vec3 centre;
mat3 toCamera;

vec3 corner(vec3 c) { return centre + toCamera * (c * vec3(radius, height, radius)); }

void emitFace(vec3 a, vec3 b, vec3 c) {
    vec3 n = cross(b - a, c - a);
    // Faces turned away would be culled anyway; not emitting them halves the work.
    if (dot(n, a) >= 0.0) return;
    n = normalize(n);
    vec3 corners[3] = vec3[3](a, b, c);
    for (int i = 0; i < 3; ++i) {
        f_position = corners[i];
        f_normal = n;
        f_colour = g_colour[0].rgb;
        gl_Position = u_projectionMatrix * vec4(corners[i], 1.0);
        EmitVertex();
    }
    EndPrimitive();
}

void main() {
    float angle = g_colour[0].a;
    float c = cos(angle), s = sin(angle);
    toCamera = mat3(u_cameraMatrix) * mat3(c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0);
    centre = gl_in[0].gl_Position.xyz;
    if (outsideView(centre)) return;

    vec3 top = corner(vec3(0.0, 1.0, 0.0));
    vec3 bottom = corner(vec3(0.0, -1.0, 0.0));
    for (int i = 0; i < 4; ++i) {
        vec3 e0 = corner(equator[i]);
        vec3 e1 = corner(equator[(i + 1) % 4]);
        emitFace(e0, top, e1);
        emitFace(e1, bottom, e0);
    }
}
