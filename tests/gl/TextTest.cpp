#include <epoxy/gl.h>
#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "gl/GL.h"
#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "gl/ShaderSource.h"
#include "gl/Texture.h"
#include "image/ImageData.h"
#include "object/NodeGroup.h"
#include "support/RenderFixture.h"
#include "support/StdoutToStderr.h"
#include "text/TTF.h"
#include "text/TextBuilder.h"

namespace {

constexpr int mid = RenderFixture::size / 2;

int brightestInRow(const Image& image, int y) {
    int brightest = 0;
    for (int x = 0; x < image.width; ++x) brightest = std::max<int>(brightest, image.at(x, y)[1]);
    return brightest;
}

class Text : public RenderFixture {
protected:
    static constexpr int pixelHeight = 64;

    void SetUp() override {
        RenderFixture::SetUp();
        font = std::make_unique<TTF>(testFontPath, pixelHeight);
        program = loadProgram(renderer->materials(), "glsl/FlatTexture.vertex.glsl",
                              "glsl/MonochromeTexture.fragment.glsl");
        builder.materials = &renderer->materials();
        builder.font = font.get();
        builder.program = program;
        builder.slot = program->addTexture();
        builder.pixelHeight = pixelHeight;
    }

    std::unique_ptr<TTF> font;
    GLProgram* program = nullptr;
    TextBuilder builder;
};

TEST_F(Text, FontMetricsFollowTheRequestedHeight) {
    EXPECT_FLOAT_EQ(stbtt_ScaleForPixelHeight(&font->fontInfo, pixelHeight), font->scale);
    EXPECT_GT(font->ascent, 0);
    EXPECT_EQ(static_cast<int>(font->ascent * font->scale), font->baseline);
}

TEST_F(Text, SpaceAdvancesAQuarterOfTheSizeBetweenGlyphs) {
    const float size = 2;
    NodeGroup ab = builder.buildText("a b", size);
    NodeGroup b = builder.buildText("b", size);
    ASSERT_EQ(2u, ab.node.children.size());
    ASSERT_EQ(1u, b.node.children.size());

    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font->fontInfo, 'a', &advance, &bearing);
    advance += stbtt_GetCodepointKernAdvance(&font->fontInfo, 'a', ' ');
    const float k = size / pixelHeight;
    const float pen = static_cast<int>(advance * font->scale) * k + size * 0.25f;
    // A glyph's node sits at its pen position plus its own centre.
    EXPECT_NEAR(pen, ab.node.children[1]->position.x - b.node.children[0]->position.x, 1e-5);
    EXPECT_FLOAT_EQ(b.node.children[0]->position.y, ab.node.children[1]->position.y);
}

// Kerning pulls a pair together: the second letter's pen position is the first letter's
// advance plus the pair's kerning, truncated to whole pixels. The pairs are ones the font
// really kerns, by more than a pixel at this size, so that even after the truncation a
// layout without kerning puts the second letter at least a pixel further right.
TEST_F(Text, KernedPairsSitCloserByTheirKerning) {
    const float size = 2, k = size / pixelHeight;
    for (const char* pair : {"To", "AV", "ve"}) {
        SCOPED_TRACE(pair);
        const int kern = stbtt_GetCodepointKernAdvance(&font->fontInfo, pair[0], pair[1]);
        ASSERT_LT(kern * font->scale, -1) << "the font does not kern this pair";
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font->fontInfo, pair[0], &advance, &bearing);
        NodeGroup both = builder.buildText(pair, size);
        const char second[2] = {pair[1], '\0'};
        NodeGroup alone = builder.buildText(second, size);
        ASSERT_EQ(2u, both.node.children.size());
        const float pen = both.node.children[1]->position.x - alone.node.children[0]->position.x;
        EXPECT_NEAR(pen, static_cast<int>((advance + kern) * font->scale) * k, 1e-5);
        EXPECT_LT(pen, static_cast<int>(advance * font->scale) * k) << "no closer than unkerned";
    }
}

TEST_F(Text, OnlySpacesMakeNoGlyphs) {
    EXPECT_TRUE(builder.buildText("   ", 1).node.children.empty());
    EXPECT_TRUE(builder.buildText("", 1).node.children.empty());
}

TEST_F(Text, GlyphQuadsAreCentredOnTheirNodes) {
    NodeGroup text = builder.buildText("Wg", 1);
    for (Node* glyph : text.node.children) {
        const Object* quad = glyph->object;
        const Vec4 p0 = quad->vertex(0), p2 = quad->vertex(2);
        EXPECT_NEAR(0, p0.x + p2.x, 1e-6);
        EXPECT_NEAR(0, p0.y + p2.y, 1e-6);
        EXPECT_EQ(0, p0.z);
        EXPECT_LT(p0.x, p2.x);  // 0 is the bottom-left corner, 2 the top-right
        EXPECT_LT(p0.y, p2.y);
        EXPECT_FALSE(quad->opaque);
        EXPECT_EQ(0, quad->texCoords[1 * 2 + 1] - 1);  // bottom row samples v = 1
    }
    // The descender of g reaches below the baseline: its centre is lower than W's top half.
    EXPECT_LT(text.node.children[1]->position.y, text.node.children[0]->position.y);
}

TEST_F(Text, EveryGlyphGetsItsOwnTextureAndMaterial) {
    NodeGroup text = builder.buildText("oo", 1);
    ASSERT_EQ(2u, text.node.children.size());
    renderer->materials().build();
    const GLMaterial* first = renderer->materials().get(text.node.children[0]->object->materialId);
    const GLMaterial* second = renderer->materials().get(text.node.children[1]->object->materialId);
    EXPECT_NE(text.node.children[0]->object->materialId, text.node.children[1]->object->materialId);
    EXPECT_NE(first->textures[0].textureId, second->textures[0].textureId);
    EXPECT_EQ(program, first->program);
    EXPECT_EQ(builder.slot, first->textures[0].slot);
    EXPECT_EQ("char", first->textures[0].textureFileName);
    // White pixels, coverage in alpha.
    int xoff = 0, yoff = 0;
    const ImageData glyph = font->glyphPixels('o', xoff, yoff);
    EXPECT_EQ(glyph.width, first->textures[0].textureWidth);
    int covered = 0;
    for (int i = 0; i < glyph.width * glyph.height; ++i) {
        EXPECT_EQ(255, glyph.pixels[4 * i]);
        covered += glyph.pixels[4 * i + 3] > 128;
    }
    EXPECT_GT(covered, 0);
    glBindTexture(GL_TEXTURE_2D, first->textures[0].textureId);
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(GL_CLAMP_TO_BORDER, wrap);
}

TEST_F(Text, LettersAreDrawnWhiteWhereTheyCoverAndTheirAlphaFadesThem) {
    // An "l" is a vertical stroke: fill the view with it and look at the middle column.
    NodeGroup text = builder.buildText("l", 3);
    text.node.children[0]->position = Vec4(0, 0, -2);
    Node root;
    root.children.push_back(&text.node);
    Image image = renderTree(&root);
    // The stroke is many texels wide, so its middle is fully covered: only the framebuffer's
    // rounding is left.
    EXPECT_NEAR(255, brightestInRow(image, mid), levelRounding);
    EXPECT_TRUE(pixelNear(image, 2, mid, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(image, size - 3, mid, {0, 0, 0, 255}));

    text.node.children[0]->object->setAllColours(Vec4(1, 1, 1, 0.5f));
    image = renderTree(&root);
    EXPECT_NEAR(128, brightestInRow(image, mid), levelRounding);
}

TEST_F(Text, UnusableFontFileIsAnAssertion) {
    const auto path = std::filesystem::temp_directory_path() / "velkaro-not-a-font.ttf";
    std::ofstream(path) << "this is not a font at all, just some words in a file";
    EXPECT_DEATH(TTF(path.c_str(), 32), "success.*text/TTF");
    // Cut in half: the table directory is whole, the tables it lists are not.
    std::ifstream font("data/font/Akashi.ttf", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(font), {}};
    std::ofstream(path, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_DEATH(TTF(path.c_str(), 32), "success.*text/TTF");
    EXPECT_EXIT(ON_STDERR(TTF("/nonexistent/font.ttf", 32)), testing::ExitedWithCode(1),
                "Failed to stat /nonexistent/font.ttf");
}

TEST_F(Text, CharacterWithoutAGlyphBitmapFailsTheTextureChecks) {
    // A no-break space (code 160) has an empty glyph.
    EXPECT_DEATH(builder.buildText("\xa0", 1), "textureWidth > 0|textureData != NULL");
}

}  // namespace
