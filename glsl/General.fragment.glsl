#version 150 core

// One light, adding ambient, diffuse and specular (Blinn-Phong with the material's
// exponent) terms. An ordinary light shines along its direction, as the sun does,
// wherever its node stands. A light whose flags is 3 is a projector: it shines from its
// position, and its texture is cast through its viewMatrix onto whatever lies in front of
// it, tinted by projColour.
// One light, because every scene lights these shapes with one, and because the software
// rasteriser (llvmpipe) runs every branch of a program for every pixel: a light slot that
// is off costs as much as one that shines, about half the frame of the particle clouds.
// Built with WITHOUT_PROJECTOR, the program leaves the projector's code out, for scenes
// that light with an ordinary light alone for a while: the texture read and the matrix
// product would otherwise run for every pixel, projector or not, as branches do.
// Inputs as written by General.vertex.glsl and Particle.vertex.glsl.

#include "include/Lighting.glsl"
#include "include/Eye.glsl"
#include "include/Projection.glsl"

uniform Light u_light[1];
uniform mat4 u_cameraMatrix;

in vec3 v_position;
in vec3 v_normal;
in vec4 v_colour;

out vec4 fragColour;

vec3 shade(int flags, vec4 position, vec4 direction, mat4 viewMatrix, vec3 colour,
           float ambient, sampler2D picture, vec3 projColour, vec3 n, vec3 toEye, vec3 albedo) {
    if (flags == 0) return vec3(0.0);
#ifdef WITHOUT_PROJECTOR
    vec3 toLight = normalize(-direction.xyz);
#else
    vec3 toLight = flags == 3 ? normalize(position.xyz - v_position) : normalize(-direction.xyz);
#endif
    float diffuse = max(dot(n, toLight), 0.0);
    float specular = 0.0;
    if (diffuse > 0.0)
        specular = pow(max(dot(n, normalize(toLight + toEye)), 0.0), u_material.specularExp);
    vec3 result = colour * (albedo * (ambient + diffuse) + u_material.specular * specular);
#ifndef WITHOUT_PROJECTOR
    if (flags == 3) {
        // Faces turned away from the projector still show a little of the picture, so
        // that it stays readable across bumpy surfaces.
        float facing = mix(0.35, 1.0, diffuse);
        result += albedo * facing *
                  projection(picture, viewMatrix, projColour, -toLight, direction.xyz, v_position);
    }
#endif
    return result;
}

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(eyePosition(u_cameraMatrix) - v_position);
    vec3 albedo = v_colour.rgb * u_material.diffuse;
    vec3 colour = shade(u_light[0].flags, u_light[0].position, u_light[0].direction,
                        u_light[0].viewMatrix, u_light[0].colour, u_light[0].ambient,
                        u_light[0].s_projTexture, u_light[0].projColour, n, toEye, albedo);
    fragColour = vec4(colour, v_colour.a);
}
