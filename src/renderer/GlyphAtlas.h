#pragma once

#include "image/ImageData.h"

// The printable ASCII characters of a font rasterised side by side into one picture (white,
// coverage in alpha), with where each lies and how it is set: CPU data that OverlayText
// uploads. A solid 2x2 block at its top-left corner gives a fully covered texel.
struct GlyphAtlas {
    static constexpr int firstCode = 32, lastCode = 126;

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;    // the glyph's corners in the picture
        int xoff = 0, yoff = 0;                  // its top-left corner from the pen on the baseline
        int width = 0, height = 0, advance = 0;  // pixels
    };

    ImageData picture;
    Glyph glyphs[lastCode - firstCode + 1];
    float solid[2] = {};  // a fully covered texel
    int ascent = 0;       // pixels from a line's top to its baseline
    int lineHeight = 0;   // pixels from one line's top to the next's
};
