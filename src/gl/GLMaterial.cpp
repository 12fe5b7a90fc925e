#include "gl/GLMaterial.h"

#include <epoxy/gl.h>

#include "util/Assert.h"

static_assert(GLMaterial::triangles == GL_TRIANGLES && GLMaterial::points == GL_POINTS);

void GLMaterial::addTexture(const Texture& texture) {
    ASSERT(this->numTextures < 4);
    textures[numTextures++] = texture;
}
