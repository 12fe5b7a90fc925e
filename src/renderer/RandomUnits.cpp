/*
 * Fills one GL buffer with Random::unitOf of every integer from 0 to Random::maxInteger, entry i
 * for integer i, and views it as a one-channel float buffer texture; bind puts that texture on the
 * fixed unit.
 */
#include "renderer/RandomUnits.h"

#include <vector>

#include "gl/GL.h"
#include "matrix/Random.h"

RandomUnits::RandomUnits() : buffer(BufferHandle::generate()), texture(TextureHandle::generate()) {
    std::vector<float> units(Random::maxInteger + 1);
    for (int i = 0; i <= Random::maxInteger; ++i) units[i] = Random::unitOf(i);
    glBindBuffer(GL_TEXTURE_BUFFER, buffer.get());
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(sizeof(float) * units.size()),
                 units.data(), GL_STATIC_DRAW);
    glBindTexture(GL_TEXTURE_BUFFER, texture.get());
    glTexBuffer(GL_TEXTURE_BUFFER, GL_R32F, buffer.get());
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

void RandomUnits::bind() const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_BUFFER, texture.get());
}
