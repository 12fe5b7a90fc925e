#version 150 core

uniform samplerCube s_texture0;
uniform float mu_brightness;

in vec3 v_direction;

out vec4 fragColour;

void main() {
    fragColour = vec4(texture(s_texture0, normalize(v_direction)).rgb * mu_brightness, 1.0);
}
