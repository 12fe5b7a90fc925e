#include "gl/GLMaterial.h"

#include "gl/Texture.h"
#include "util/Assert.h"

GLMaterial* registeredMaterials[maxRegisteredMaterials];
int numRegisteredMaterials = 0;

void GLMaterial::addTexture(Texture* texture) {
    ASSERT(this->numTextures < 4);
    textures[numTextures++] = texture;
}

int registerMaterial(GLMaterial* material) {
    const int id = numRegisteredMaterials++;
    ASSERT(id < maxRegisteredMaterials);
    registeredMaterials[id] = material;
    return id + 1;
}

GLMaterial* getMaterial(int id) {
    ASSERT(id > 0);
    ASSERT(id <= numRegisteredMaterials);
    return registeredMaterials[id - 1];
}

// Texture's checks live here with the rest of the material records.
Texture::Texture(const char* fileName, unsigned char* data, int32_t width, int32_t height,
                 uint32_t textureId)
    : textureData(data), textureWidth(width), textureHeight(height), textureId(textureId) {
    const char* textureFileName = fileName;
    ASSERT(textureFileName != NULL);
    ASSERT(textureData != NULL);
    ASSERT(textureWidth > 0);
    ASSERT(textureHeight > 0);
    ASSERT(textureId > 0);
    this->textureFileName = textureFileName;
}
