/*
 * Rasterises every code from GlyphAtlas::firstCode to lastCode and packs the pictures into one
 * RGBA image row in atlas. For each glyph it stores the texture rectangle, size, offsets and
 * rounded advance, and for the font the baseline and a line height.
 */
#include "text/GlyphAtlasFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "renderer/GlyphAtlas.h"
#include "text/TTF.h"

void rasteriseGlyphAtlas(const char* fontPath, int pixelHeight, GlyphAtlas& atlas) {
    TTF font(fontPath, pixelHeight);
    constexpr int count = GlyphAtlas::lastCode - GlyphAtlas::firstCode + 1;
    // One row of glyphs after the solid block, each with a pixel of air around it.
    std::vector<ImageData> pictures(count);
    // The width starts at 4 for the 2x2 white block at pixels 1..2 and its border, and each glyph
    // adds its width plus 2. Glyphs 5 and 7 wide give 4 + 7 + 9 = 20.
    int width = 4, height = 4;
    for (int i = 0; i < count; ++i) {
        GlyphAtlas::Glyph& glyph = atlas.glyphs[i];
        pictures[i] = font.glyphPixels(GlyphAtlas::firstCode + i, glyph.xoff, glyph.yoff);
        width += pictures[i].width + 2;
        height = std::max(height, pictures[i].height + 2);
    }
    ImageData& picture = atlas.picture;
    picture.width = width;
    picture.height = height;
    picture.channels = picture.fileChannels = 4;
    picture.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x) std::fill_n(&picture.pixels[(y * width + x) * 4], 4, 255);
    // The coordinates 2/width and 2/height fall at the centre of the white block, so sampling
    // there reads white.
    atlas.solid[0] = 2.0f / width;
    atlas.solid[1] = 2.0f / height;
    int left = 4;
    for (int i = 0; i < count; ++i) {
        const ImageData& glyphPicture = pictures[i];
        for (int y = 0; y < glyphPicture.height; ++y)
            std::copy_n(&glyphPicture.pixels[y * glyphPicture.width * 4], glyphPicture.width * 4,
                        &picture.pixels[((y + 1) * width + left + 1) * 4]);
        GlyphAtlas::Glyph& glyph = atlas.glyphs[i];
        glyph.u0 = static_cast<float>(left + 1) / width;
        glyph.v0 = 1.0f / height;
        glyph.u1 = static_cast<float>(left + 1 + glyphPicture.width) / width;
        glyph.v1 = static_cast<float>(1 + glyphPicture.height) / height;
        glyph.width = glyphPicture.width;
        glyph.height = glyphPicture.height;
        glyph.advance =
            static_cast<int>(std::lround(font.advance(GlyphAtlas::firstCode + i, 0) * font.scale));
        left += glyphPicture.width + 2;
    }
    atlas.ascent = font.baseline;
    // The line height is a quarter more than the pixel height, in integer arithmetic: 20 gives 25.
    atlas.lineHeight = pixelHeight + pixelHeight / 4;
}
