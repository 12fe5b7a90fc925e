#version 150 core

// The lattice's textured cube corners: the pattern sampled with the shape's texture
// coordinates, tinted by the beat colour in the vertex colours, lit by the key light, the
// scene's one light (a light slot that is off would cost as much as one that shines: see
// General.fragment.glsl).
// Inputs as written by General.vertex.glsl.

#include "include/Lighting.glsl"
#include "include/Eye.glsl"

uniform Light u_light[1];  // a light shining along its direction, or off (flags 0)
uniform mat4 u_cameraMatrix;
uniform sampler2D s_texture0;

in vec3 v_position;
in vec3 v_normal;
in vec4 v_colour;
in vec2 v_texCoord;

out vec4 fragColour;

vec3 shade(Light light, vec3 n, vec3 toEye, vec3 albedo) {
    if (light.flags == 0) return vec3(0.0);
    // Along the light's direction, as the plain shapes of General.fragment.glsl are lit,
    // so the sweep from textured to plain shapes keeps the light where it was.
    vec3 toLight = normalize(-light.direction.xyz);
    // Half-Lambert keeps the faces turned away readable.
    float diffuse = pow(dot(n, toLight) * 0.5 + 0.5, 2.0);
    float specular = pow(max(dot(n, normalize(toLight + toEye)), 0.0), u_material.specularExp);
    return light.colour * (albedo * (light.ambient + diffuse) + u_material.specular * specular * 0.25);
}

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(eyePosition(u_cameraMatrix) - v_position);

    // The beat colours are dark; their hue, not their brightness, tints the light pattern.
    vec3 beat = v_colour.rgb / max(max(v_colour.r, v_colour.g), max(v_colour.b, 0.001));
    vec3 tint = mix(vec3(1.0), beat, 0.85);
    vec3 albedo = texture(s_texture0, v_texCoord).rgb * tint * u_material.diffuse;

    fragColour = vec4(shade(u_light[0], n, toEye, albedo), v_colour.a);
}
