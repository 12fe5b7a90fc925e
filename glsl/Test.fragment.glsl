#version 150 core

// Shades the bridge's crystals: tinted by the point colour, lit by the scene's light
// (a broad diffuse term, a sharp highlight and a rim at grazing angles) and glowing on
// their own, a little more where they are near the light.

#include "include/Lighting.glsl"

uniform mat4 u_cameraMatrix;
uniform Light u_light[1];  // flags 0: no light reached this program

in vec3 f_position;
in vec3 f_normal;
in vec3 f_colour;

out vec4 fragColour;

const float glow = 0.55;

void main() {
    vec3 n = normalize(f_normal);
    vec3 toEye = normalize(-f_position);
    vec3 colour = f_colour * glow;
    if (u_light[0].flags != 0) {
        vec3 toLight = normalize(-(mat3(u_cameraMatrix) * u_light[0].direction.xyz));
        float diffuse = max(dot(n, toLight) * 0.75 + 0.25, 0.0);
        float highlight = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 24.0);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 2.0);
        vec3 lamp = (u_cameraMatrix * u_light[0].position).xyz;
        float near = 1.0 + 0.6 * exp(-distance(lamp, f_position) / 6.0);
        colour = (colour + f_colour * rim * 0.6) * near +
                 f_colour * u_light[0].colour * (u_light[0].ambient + diffuse) +
                 u_light[0].colour * highlight * 0.8;
    }
    fragColour = vec4(colour, 1.0);
}
