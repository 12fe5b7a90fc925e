/*
 * Turns a string into a node group of glyph quads, one per non-space character. buildText sizes
 * the group, then for each character rasterises the glyph through the font, wraps its pixels in a
 * texture on the builder's slot, and builds a quad whose material goes into the registry. The pen
 * moves in whole font pixels scaled by size / pixelHeight. centreGlyphs then recentres every quad
 * on its own node.
 */
#include "text/TextBuilder.h"

#include <utility>

#include "gl/GLMaterial.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "gl/Texture.h"
#include "image/ImageData.h"
#include "object/Node.h"
#include "object/NodeGroup.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "text/TTF.h"

NodeGroup TextBuilder::buildText(const char* text, float size) {
    // Counting first sizes the group for exactly the glyphs added below.
    int visible = 0;
    for (const char* c = text; *c != '\0'; ++c) visible += *c != ' ';
    NodeGroup result(visible);
    float pen = 0;
    // k turns font pixels into scene units: size 2 at pixelHeight 32 gives k = 1/16, so a glyph 16
    // pixels wide is 1 unit wide.
    const float k = size / pixelHeight;
    const float scale = font->scale;
    for (const char* c = text; *c != '\0'; ++c) {
        const int code = static_cast<unsigned char>(*c);
        if (code == ' ') {
            pen += size * 0.25f;
            continue;
        }
        int xoff = 0, yoff = 0;
        ImageData pixels = font->glyphPixels(code, xoff, yoff);
        const int w = pixels.width, h = pixels.height;
        Texture texture = createGlyphTexture(std::move(pixels));
        // On the last character c[1] is the terminator, and the font skips kerning when next is 0.
        const int advance = font->advance(code, static_cast<unsigned char>(c[1]));

        Node& glyph = result.add(
            createGlyphQuad(texture, xoff * k, -yoff * k, (xoff + w) * k, -(yoff + h) * k));
        glyph.position = Vec4(pen, 0, 0, 1);
        // The advance is truncated to whole font pixels before scaling: 1100 units at scale 0.02
        // gives 22 pixels, then times k.
        pen += static_cast<int>(advance * scale) * k;
    }
    centreGlyphs(&result.node);
    return result;
}

Texture TextBuilder::createGlyphTexture(ImageData glyph) {
    // Transparent border: a scaled-up letter does not smear its edge pixels outward.
    Texture texture = createTexture("char", std::move(glyph), TextureEdge::transparentBorder);
    texture.quiet = true;
    texture.slot = slot;
    return texture;
}

Object TextBuilder::createGlyphQuad(const Texture& texture, float left, float top, float right,
                                    float bottom) {
    GLMaterial material;
    material.program = program;
    material.addTexture(texture);  // a copy: its picture is shared until uploaded

    Object quad = createQuad(left, bottom, right, top, Vec4(1, 1, 1, 1));
    quad.texCoords = {0, 1, 1, 1, 1, 0, 0, 0};
    quad.opaque = false;
    quad.materialId = materials->add(std::move(material));
    return quad;
}

void centreGlyphs(Node* textNode) {
    for (Node* glyph : textNode->children) {
        Object* quad = glyph->object;
        // Vertices 3 and 1 are taken as opposite corners, so their midpoint is the quad's centre.
        const Vec4 a = quad->vertex(3), b = quad->vertex(1);
        const Vec4 centre((a.x + b.x) / 2, (a.y + b.y) / 2, 0, 0);
        // Moving the vertices by -centre and the node by +centre leaves the letter where it was.
        for (int i = 0; i < 4; ++i) quad->setVertex(i, quad->vertex(i) - centre);
        glyph->position += centre;
    }
}
