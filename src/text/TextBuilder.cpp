#include "text/TextBuilder.h"

#include "gl/GL.h"
#include "gl/GLMaterial.h"
#include "gl/MaterialFactory.h"
#include "gl/Texture.h"
#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "text/TTF.h"

Node* TextBuilder::buildText(const char* text, float size) {
    Node* textNode = new Node();
    float pen = 0;
    const float k = size / pixelHeight;
    const float scale = font->scale;
    for (const char* c = text; *c != '\0'; ++c) {
        const int code = static_cast<unsigned char>(*c);
        if (code == ' ') {
            pen += size * 0.25f;
            continue;
        }
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* pixels = font->glyphPixels(code, w, h, xoff, yoff);
        Texture* texture = createGlyphTexture(pixels, w, h);
        const int advance = font->advance(code, static_cast<unsigned char>(c[1]));

        Node* glyph = new Node();
        glyph->object =
            createGlyphQuad(texture, xoff * k, -yoff * k, (xoff + w) * k, -(yoff + h) * k);
        glyph->position = Vec4(pen, 0, 0, 1);
        textNode->children.push_back(glyph);
        pen += static_cast<int>(advance * scale) * k;
    }
    centreGlyphs(textNode);
    return textNode;
}

Texture* TextBuilder::createGlyphTexture(unsigned char* pixels, int width, int height) {
    const GLuint id = uploadRgbaTexture(pixels, width, height);
    // Transparent border: a scaled-up letter does not smear its edge pixels outward.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    Texture* texture = new Texture("char", pixels, width, height, id);
    texture->slot = slot;
    return texture;
}

Object* TextBuilder::createGlyphQuad(Texture* texture, float left, float top, float right,
                                     float bottom) {
    GLMaterial* material = new GLMaterial();
    material->program = program;
    material->addTexture(texture);

    Object* quad = createQuad(left, bottom, right, top, Vec4(1, 1, 1, 1));
    quad->texCoords = new float[8]{0, 1, 1, 1, 1, 0, 0, 0};
    quad->opaque = false;
    quad->materialId = registerMaterial(material);
    return quad;
}

void centreGlyphs(Node* textNode) {
    for (Node* glyph : textNode->children) {
        Object* quad = glyph->object;
        const Vec4 a = quad->vertex(3), b = quad->vertex(1);
        const Vec4 centre((a.x + b.x) / 2, (a.y + b.y) / 2, 0, 0);
        for (int i = 0; i < 4; ++i) {
            float* p = quad->positions + 4 * i;
            p[0] -= centre.x;
            p[1] -= centre.y;
            p[2] -= centre.z;
        }
        glyph->position += centre;
    }
}
