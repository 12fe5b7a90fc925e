#version 150 core

// Cubes that act as a screen. They are lit mainly by the picture a projector light casts
// through its viewMatrix, tinted by its projColour, so that a wall of cubes reads as one
// picture; ordinary lights are dim and only give the cubes their shape. Ordinary lights
// shine along their direction, projectors from their position.
// Two lights, the scene's key light and its projector (a light slot that is off would
// cost as much as one that shines: see General.fragment.glsl).
// Inputs as written by General.vertex.glsl.

#include "include/Lighting.glsl"
#include "include/Eye.glsl"
#include "include/Projection.glsl"

uniform Light u_light[2];
uniform mat4 u_cameraMatrix;

in vec3 v_position;
in vec3 v_normal;
in vec4 v_colour;
in vec2 v_texCoord;

out vec4 fragColour;

// The cubes' own shading: ordinary lights only.
vec3 shade(int flags, vec4 direction, vec3 colour, float ambient, vec3 n, vec3 toEye,
           vec3 albedo) {
    if (flags != 1) return vec3(0.0);
    vec3 toLight = normalize(-direction.xyz);
    float diffuse = max(dot(n, toLight), 0.0);
    float specular = 0.0;
    if (diffuse > 0.0)
        specular = pow(max(dot(n, normalize(toLight + toEye)), 0.0), u_material.specularExp);
    return colour * (albedo * (ambient + diffuse) + u_material.specular * specular * 0.5);
}

// The projected picture: projColour times the picture on a face square to the projector,
// the same up to 60 degrees off square so that a flat wall shows it evenly, then fading to
// nothing at edge-on; faces turned away get none.
vec3 projected(int flags, vec4 position, vec4 direction, mat4 viewMatrix, sampler2D image,
               vec3 projColour, vec3 n) {
    if (flags != 3) return vec3(0.0);
    vec3 toSurface = v_position - position.xyz;
    float facing = dot(n, normalize(-toSurface));
    return projection(image, viewMatrix, projColour, toSurface, direction.xyz, v_position) *
           smoothstep(0.0, 0.5, facing);
}

#define SHADE(i) shade(u_light[i].flags, u_light[i].direction, u_light[i].colour, u_light[i].ambient, n, toEye, albedo)
#define PROJECTION(i) projected(u_light[i].flags, u_light[i].position, u_light[i].direction, u_light[i].viewMatrix, u_light[i].s_projTexture, u_light[i].projColour, n)

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(eyePosition(u_cameraMatrix) - v_position);
    vec3 albedo = v_colour.rgb * u_material.diffuse;

    // Each face darkens towards its edges so that the cubes stay distinct while they fly
    // and tumble. Only their own shading does: the picture falls evenly across the edges,
    // so the finished screen, its ordinary light faded out, shows it without a grid.
    vec2 fromEdge = min(v_texCoord, 1.0 - v_texCoord);
    float bevel = smoothstep(0.0, 0.07, min(fromEdge.x, fromEdge.y));
    // The scene's tree holds the key light before the projector, so slot 0 is the one and
    // slot 1 the other: each is given only its own kind of work, since every branch of a
    // program runs for every pixel.
    vec3 own = SHADE(0);
    vec3 picture = v_colour.rgb * PROJECTION(1);
    fragColour = vec4(own * mix(0.55, 1.0, bevel) + picture, v_colour.a);
}
