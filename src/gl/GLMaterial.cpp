/*
 * Appends textures to a material, within its four slots.
 */
#include "gl/GLMaterial.h"

#include <epoxy/gl.h>

#include <utility>

#include "util/Assert.h"

// The material's own primitive numbers must equal GL's; this is checked at compile time.
static_assert(GLMaterial::triangles == GL_TRIANGLES && GLMaterial::points == GL_POINTS);

void GLMaterial::addTexture(Texture texture) {
    ASSERT(this->numTextures < 4);
    textures[numTextures++] = std::move(texture);
}
