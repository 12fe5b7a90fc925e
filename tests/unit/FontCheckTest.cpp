// The font check in front of stb_truetype: the credits' font passes, and each kind of
// corruption that made the library read past the file, divide by zero or allocate
// gigabytes is refused before the library sees it.
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "text/FontCheck.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes creditsFont() {
    std::ifstream file("data/font/Akashi.ttf", std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void put16(Bytes& font, long at, int value) {
    font[at] = static_cast<unsigned char>(value >> 8);
    font[at + 1] = static_cast<unsigned char>(value);
}

int get16(const Bytes& font, long at) { return font[at] << 8 | font[at + 1]; }

// Where the library finds things in the unbroken font.
struct Layout {
    stbtt_fontinfo info;
    long glyphA = 0;  // the glyph data of 'a'
    explicit Layout(const Bytes& font) {
        stbtt_InitFont(&info, font.data(), 0);
        const int glyph = stbtt_FindGlyphIndex(&info, 'a');
        const int format = get16(font, info.head + 50);
        glyphA = info.glyf + (format == 0
                                  ? 2L * get16(font, info.loca + 2 * glyph)
                                  : (static_cast<long>(get16(font, info.loca + 4 * glyph)) << 16 |
                                     get16(font, info.loca + 4 * glyph + 2)));
    }
};

TEST(FontCheck, TheCreditsFontPassesAtEverySizeTheDemoUses) {
    const Bytes font = creditsFont();
    ASSERT_FALSE(font.empty());
    for (int pixelHeight : {32, 64, 256})
        EXPECT_TRUE(fontIsUsable(font.data(), font.size(), 0, pixelHeight));
}

TEST(FontCheck, CorruptFontsAreRefused) {
    const Bytes original = creditsFont();
    const Layout at(original);
    ASSERT_EQ(get16(original, at.info.index_map), 4);  // the cases below break a format 4 map
    struct Case {
        const char* what;
        std::function<void(Bytes&)> corrupt;
    } cases[] = {
        {"ascent equal to descent: the scale divides by their difference",
         [&](Bytes& f) { put16(f, at.info.hhea + 6, get16(f, at.info.hhea + 4)); }},
        {"no long horizontal metrics: the last one is read before the table",
         [&](Bytes& f) { put16(f, at.info.hhea + 34, 0); }},
        {"the character map's search steered past its table",
         [&](Bytes& f) { put16(f, at.info.index_map + 12, 0xfffe); }},
        {"a glyph's points past the end of its data (instructions claimed 64 KiB long)",
         [&](Bytes& f) {
             const int contours = get16(f, at.glyphA);
             put16(f, at.glyphA + 10 + 2 * contours, 0xffff);
         }},
        {"a glyph box far larger than any bitmap",
         [&](Bytes& f) { put16(f, at.glyphA + 2, 0x8000), put16(f, at.glyphA + 6, 0x7fff); }},
        {"a table that runs past the end of the file", [&](Bytes& f) { f.resize(f.size() - 100); }},
    };
    for (const Case& c : cases) {
        Bytes font = original;
        c.corrupt(font);
        EXPECT_FALSE(fontIsUsable(font.data(), font.size(), 0, 256)) << c.what;
    }
}

}  // namespace
