// The credits font: every character of the credit texts must rasterise to a visible glyph
// at the size the credits use, since an empty bitmap cannot become a texture.

#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

TEST(CreditFont, HasAVisibleGlyphForEveryCreditCharacter) {
    std::ifstream file("data/font/Akashi.ttf", std::ios::binary);
    ASSERT_TRUE(file.good());
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    ASSERT_TRUE(stbtt_InitFont(&font, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)));
    const float scale = stbtt_ScaleForPixelHeight(&font, 256);

    const char* texts[] = {
        "velkaro", "a demo for", "lumenfest 2015", "music:", "orvane", "kelmit", "code:", "pryx"};
    for (const char* text : texts)
        for (const char* c = text; *c; ++c) {
            if (*c == ' ') continue;
            EXPECT_NE(0, stbtt_FindGlyphIndex(&font, *c)) << "'" << *c << "' in \"" << text << "\"";
            int x0, y0, x1, y1;
            stbtt_GetCodepointBitmapBox(&font, *c, scale, scale, &x0, &y0, &x1, &y1);
            EXPECT_TRUE(x1 > x0 && y1 > y0) << "'" << *c << "' rasterises empty";
            int advance, bearing;
            stbtt_GetCodepointHMetrics(&font, *c, &advance, &bearing);
            EXPECT_GT(advance, 0) << "'" << *c << "'";
        }
}

}  // namespace
