// What the renderer uploads for lighting: each light of u_light[i] and the material. A
// program declares `uniform Light u_light[n]` with as many lights as it takes.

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

uniform Material u_material;
