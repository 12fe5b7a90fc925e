#version 150 core

// Cubes that act as a screen. They are lit mainly by the picture a projector light casts
// through its viewMatrix, tinted by its projColour, and shown almost flat so that a wall of
// cubes reads as one picture; ordinary lights are dim and only give the cubes their shape.
// Ordinary lights shine along their direction, projectors from their position.
// Each cube face darkens slightly towards its edges so that the cubes stay distinct.
// Inputs as written by General.vertex.glsl.

struct Light {
    int flags;           // 0 off, 1 light, 3 light with a projected texture
    vec4 position;       // world space
    vec4 direction;      // world space, where the light points
    mat4 viewMatrix;     // world -> projective texture coordinates
    vec3 colour;
    float ambient;
    sampler2D s_projTexture;
    vec3 projColour;
};

struct Material {
    vec3 diffuse;
    vec3 specular;
    float specularExp;
};

uniform Light u_light[4];
uniform Material u_material;
uniform mat4 u_cameraMatrix;

in vec3 v_position;
in vec3 v_normal;
in vec4 v_colour;
in vec2 v_texCoord;

out vec4 fragColour;

// How strongly the picture shows: a face square to the projector shows it in full, a face
// seen edge-on by the projector still carries some of it.
const float pictureGain = 1.4;
const float edgeOnShare = 0.4;

vec3 picture(sampler2D image, mat4 viewMatrix, vec3 projColour, vec3 position,
             vec3 direction, vec3 n) {
    vec3 toSurface = v_position - position;
    if (dot(toSurface, direction) <= 0.0) return vec3(0.0);
    vec4 p = viewMatrix * vec4(v_position, 1.0);
    if (p.w <= 0.0) return vec3(0.0);
    vec2 uv = p.xy / p.w;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return vec3(0.0);
    float facing = max(dot(n, normalize(-toSurface)), 0.0);
    return texture(image, uv).rgb * projColour * pictureGain * mix(edgeOnShare, 1.0, facing);
}

vec3 shade(int flags, vec4 position, vec4 direction, mat4 viewMatrix, vec3 colour,
           float ambient, sampler2D image, vec3 projColour, vec3 n, vec3 toEye, vec3 albedo) {
    if (flags == 0) return vec3(0.0);
    vec3 toLight = flags == 3 ? normalize(position.xyz - v_position) : normalize(-direction.xyz);
    float diffuse = max(dot(n, toLight), 0.0);
    float specular = 0.0;
    if (diffuse > 0.0)
        specular = pow(max(dot(n, normalize(toLight + toEye)), 0.0), u_material.specularExp);
    vec3 result = colour * (albedo * (ambient + diffuse) + u_material.specular * specular * 0.5);
    if (flags == 3)
        result += v_colour.rgb * picture(image, viewMatrix, projColour, position.xyz,
                                         direction.xyz, n);
    return result;
}

#define LIGHT(i) shade(u_light[i].flags, u_light[i].position, u_light[i].direction, u_light[i].viewMatrix, u_light[i].colour, u_light[i].ambient, u_light[i].s_projTexture, u_light[i].projColour, n, toEye, albedo)

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 eye = -transpose(mat3(u_cameraMatrix)) * u_cameraMatrix[3].xyz;
    vec3 toEye = normalize(eye - v_position);
    vec3 albedo = v_colour.rgb * u_material.diffuse;
    vec3 colour = LIGHT(0) + LIGHT(1) + LIGHT(2) + LIGHT(3);

    vec2 fromEdge = min(v_texCoord, 1.0 - v_texCoord);
    float bevel = smoothstep(0.0, 0.07, min(fromEdge.x, fromEdge.y));
    fragColour = vec4(colour * mix(0.55, 1.0, bevel), v_colour.a);
}
