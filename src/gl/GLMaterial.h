#pragma once

#include <cstdint>

#include "matrix/Vec4.h"

struct GLProgram;
struct Texture;

// What an Object is drawn with: a program, up to four textures, the primitive of its draws
// and the lighting properties uploaded as u_material. Objects refer to materials by the id
// registerMaterial hands out.
struct GLMaterial {
    static constexpr int maxTextures = 4;

    GLProgram* program = nullptr;
    int32_t numTextures = 0;
    Texture* textures[maxTextures] = {};
    int32_t drawMode = 4;  // GL_TRIANGLES; 0 (GL_POINTS) draws the vertices without indices
    Vec4 diffuse = Vec4(0.75f, 0.75f, 0.75f, 1);
    Vec4 specular = Vec4(1, 1, 1, 1);
    float specularExp = 20;

    // Appends a texture whose slot has already been reserved in `program`.
    void addTexture(Texture* texture);
};

// The material registry. Ids are 1-based: id n names entry n - 1; -1 names no material.
constexpr int maxRegisteredMaterials = 128;
extern GLMaterial* registeredMaterials[maxRegisteredMaterials];
extern int numRegisteredMaterials;

int registerMaterial(GLMaterial* material);
// Asserts that `id` names a registered material.
GLMaterial* getMaterial(int id);
