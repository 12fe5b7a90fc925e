#pragma once

#include <stb_truetype.h>

#include <cstdint>
#include <vector>

struct ImageData;

// A TrueType font opened at one pixel height. The font record reads the whole file, which
// the font keeps in memory for as long as it lives; it is neither copied nor moved.
struct TTF {
    // Reads the file (fatal when missing) and asserts that it is a usable font.
    TTF(const char* path, int pixelHeight);
    TTF(const TTF&) = delete;
    TTF& operator=(const TTF&) = delete;

    // The glyph of character `code` rasterised at `scale`, as an RGBA picture (rows top
    // first): white, with the glyph's coverage as alpha. `xoff` and `yoff` place its
    // top-left corner relative to the pen on the baseline, y downward.
    ImageData glyphPixels(int code, int& xoff, int& yoff);
    // The pen advance after `code` in font units, kerned against `next` unless it is 0.
    int advance(int code, int next);

    std::vector<unsigned char> file;
    stbtt_fontinfo fontInfo;
    float scale;       // font units -> pixels
    int32_t ascent;    // font units
    int32_t baseline;  // ascent * scale, truncated
};
