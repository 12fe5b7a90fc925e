#version 150 core

// Unlit textured shapes (the card, glyph quads): texture coordinates and vertex colours
// pass through to Texture.fragment.glsl or MonochromeTexture.fragment.glsl.

uniform mat4 u_projectionMatrix;
uniform mat4 u_cameraMatrix;
uniform mat4 u_objectPositionMatrix;

in vec4 a_vertexPos;
in vec2 a_texCoord;
in vec4 a_colour;

out vec2 v_texCoord;
out vec4 v_colour;

void main() {
    v_texCoord = a_texCoord;
    v_colour = a_colour;
    gl_Position = u_projectionMatrix * u_cameraMatrix * u_objectPositionMatrix * a_vertexPos;
}
