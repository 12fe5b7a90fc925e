#pragma once

#include <set>

#include "text/fontcheck/FontBytes.h"

// The character map (cmap): which glyph the library draws for a character code, through the
// last Unicode subtable it picks, in the formats it reads (0, 4, 6, 12 and 13).
class CharacterMap {
public:
    CharacterMap(const FontBytes& font, const FontBytes::Range& cmap) : font(font), cmap(cmap) {}

    // Adds the glyph of every code from 1 to `lastCode` to `glyphs`; false when a lookup
    // would read outside the table, the subtable's format is unknown or a glyph id is out
    // of the range kerning can hold.
    bool glyphsOf(int lastCode, std::set<int>& glyphs) const;

private:
    bool lookUp(long long map, int code, long long& glyph) const;
    // Format 4's binary search steers by fields of its own header, so it is replayed.
    bool lookUpSegments(long long map, int code, long long& glyph) const;

    const FontBytes& font;
    const FontBytes::Range cmap;
};
