#include "text/FontCheck.h"

#include <set>

#include "text/fontcheck/CharacterMap.h"
#include "text/fontcheck/FontBytes.h"
#include "text/fontcheck/GlyphOutlines.h"
#include "text/fontcheck/Kerning.h"
#include "text/fontcheck/TableDirectory.h"

// Each table is checked as the library reads it (text/fontcheck/FontBytes.h says how):
// the directory, the header tables (head, hhea, maxp), the character map, the horizontal
// metrics and the glyph outlines of every glyph a character reaches, then the kerning.

namespace {

// The codes a text can hold: its bytes.
constexpr int lastCode = 255;
// A glyph bitmap's side at most this many times the pixel height.
constexpr int maxBitmapScale = 8;

// The glyph's advance and left side bearing, in the horizontal metrics (hmtx) as many as
// the horizontal header (hhea) says hold both.
bool metricsThere(const FontBytes& font, const FontBytes::Range& hhea, const FontBytes::Range& hmtx,
                  int glyph) {
    const int longMetrics = font.u16(hhea.begin + 34);
    if (longMetrics < 1) return false;
    if (glyph < longMetrics) return hmtx.holds(hmtx.begin + 4LL * glyph, 4);
    return hmtx.holds(hmtx.begin + 4LL * (longMetrics - 1), 2) &&
           hmtx.holds(hmtx.begin + 4LL * longMetrics + 2LL * (glyph - longMetrics), 2);
}

}  // namespace

bool fontIsUsable(const unsigned char* data, long long size, int offset, int pixelHeight) {
    const FontBytes font(data, size);
    TableDirectory tables;
    if (!tables.read(font, offset)) return false;
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "glyf", "loca"})
        if (!tables.has(tag)) return false;  // outlines other than TrueType ones: refused
    const FontBytes::Range head = tables["head"], hhea = tables["hhea"];
    if (!head.holds(head.begin, 54) || !hhea.holds(hhea.begin, 36)) return false;
    int numGlyphs = 0xffff;
    if (tables.has("maxp")) {
        const FontBytes::Range maxp = tables["maxp"];
        if (!maxp.holds(maxp.begin, 6)) return false;
        numGlyphs = font.u16(maxp.begin + 4);
    }
    const int ascent = font.s16(hhea.begin + 4), descent = font.s16(hhea.begin + 6);
    if (ascent - descent < 1) return false;  // the scale divides by it
    const GlyphOutlines outlines(
        font, {tables["glyf"], tables["loca"], numGlyphs, font.u16(head.begin + 50),
               static_cast<float>(pixelHeight) / static_cast<float>(ascent - descent),
               static_cast<long long>(maxBitmapScale) * pixelHeight});

    std::set<int> glyphs;
    if (!CharacterMap(font, tables["cmap"]).glyphsOf(lastCode, glyphs)) return false;
    for (int glyph : glyphs)
        if (!metricsThere(font, hhea, tables["hmtx"], glyph) || !outlines.drawable(glyph))
            return false;
    return Kerning(font).there(tables);
}
