#version 150 core

// Low quality: each point becomes one diamond facing the camera, turned in the picture
// plane by the point's twist angle. Its corner normals lean outwards, so the light shades
// it like a bevelled gem although it is flat.

layout(points) in;
layout(triangle_strip, max_vertices = 4) out;

uniform mat4 u_projectionMatrix;

#include "include/PointShape.glsl"

const float halfWidth = 0.02;
const float halfHeight = 0.032;

// Strip order bottom, right, left, top: both triangles counter-clockwise seen from the
// camera.
const vec2 corners[4] = vec2[4](vec2(0.0, -1.0), vec2(1.0, 0.0), vec2(-1.0, 0.0), vec2(0.0, 1.0));

void main() {
    float angle = g_colour[0].a;
    mat2 turn = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
    vec3 centre = gl_in[0].gl_Position.xyz;
    if (outsideView(centre)) return;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = turn * (corners[i] * vec2(halfWidth, halfHeight));
        f_position = centre + vec3(offset, 0.0);
        f_normal = normalize(vec3(turn * corners[i], 0.8));
        f_colour = g_colour[0].rgb;
        gl_Position = u_projectionMatrix * vec4(f_position, 1.0);
        EmitVertex();
    }
    EndPrimitive();
}
