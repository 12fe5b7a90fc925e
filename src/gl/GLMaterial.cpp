#include "gl/GLMaterial.h"

#include "util/Assert.h"

void GLMaterial::addTexture(const Texture& texture) {
    ASSERT(this->numTextures < 4);
    textures[numTextures++] = texture;
}
