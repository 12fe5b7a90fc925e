#pragma once

#include <cstdint>

#include "gl/Texture.h"
#include "matrix/Vec4.h"

struct GLProgram;

// What an Object is drawn with: a program, up to four textures of its own, the primitive of
// its draws and the lighting properties uploaded as u_material. Objects refer to materials
// by the id their MaterialRegistry hands out; the program belongs to the registry as well.
struct GLMaterial {
    static constexpr int maxTextures = 4;
    // The primitives a material draws, as GL numbers them, so that the layers above name
    // them without GL's header.
    static constexpr int32_t triangles = 4;  // GL_TRIANGLES
    static constexpr int32_t points = 0;     // GL_POINTS: the vertices, without indices

    GLProgram* program = nullptr;
    int32_t numTextures = 0;
    Texture textures[maxTextures];
    int32_t drawMode = triangles;
    Vec4 diffuse = Vec4(0.75f, 0.75f, 0.75f, 1);
    Vec4 specular = Vec4(1, 1, 1, 1);
    float specularExp = 20;

    // Appends a texture whose slot has already been reserved in `program`.
    void addTexture(Texture texture);
};
