#pragma once

#include "text/fontcheck/FontBytes.h"

// The glyph outlines: each glyph's place in the glyph data (loca) and its points and
// compounds there (glyf), as the library finds, places and rasterises them.
class GlyphOutlines {
public:
    struct Layout {
        FontBytes::Range glyf, loca;
        int numGlyphs;         // glyphs beyond it are drawn as nothing
        int indexToLocFormat;  // 0: 16-bit offsets in halves, 1: 32-bit ones
        float scale;           // font units to pixels
        long long maxBitmapSide;
    };

    GlyphOutlines(const FontBytes& font, const Layout& layout) : font(font), layout(layout) {}

    // Whether the glyph lies within the glyph data with all its points and flags, its
    // compounds nest at most a few deep and keep their placed points within 16-bit
    // coordinates, and its bitmap stays within the side allowed.
    bool drawable(int glyph) const;

private:
    // A box around points, grown one point at a time.
    struct Box {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool empty = true;
        void add(float x, float y);
    };

    // Where the glyph's data lies in the glyph table; empty when the library draws nothing.
    bool glyphData(int glyph, FontBytes::Range& where) const;
    bool bitmapFits(float x0, float y0, float x1, float y1) const;
    // The points the library makes of a glyph, as a box that also holds the origin (a
    // line's unused control point), counting them into `points`.
    bool outline(int glyph, int depth, Box& box, long long& points) const;
    bool simpleOutline(const FontBytes::Range& where, int contours, Box& box,
                       long long& points) const;
    bool compoundOutline(const FontBytes::Range& where, int depth, Box& box,
                         long long& points) const;
    // The library moves each point of a component by the matrix into 16-bit coordinates;
    // a point the matrix takes out of their range is refused. The map is linear, so the
    // corners of the component's box are its extremes.
    static bool place(const Box& part, const float matrix[6], Box& box);

    const FontBytes& font;
    const Layout layout;
};
