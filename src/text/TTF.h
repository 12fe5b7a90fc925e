#pragma once

#include <stb_truetype.h>

#include <cstdint>

// A TrueType font opened at one pixel height. The whole file stays in memory for the run.
struct TTF {
    // Reads the file (fatal when missing) and asserts that it is a usable font.
    TTF(const char* path, int pixelHeight);

    // The glyph of character `code` rasterised at `scale`, as new RGBA rows (top first,
    // released with delete[]): white, with the glyph's coverage as alpha. `xoff` and `yoff`
    // place its top-left corner relative to the pen on the baseline, y downward.
    unsigned char* glyphPixels(int code, int& width, int& height, int& xoff, int& yoff);
    // The pen advance after `code` in font units, kerned against `next` unless it is 0.
    int advance(int code, int next);

    stbtt_fontinfo fontInfo;
    float scale;       // font units -> pixels
    int32_t ascent;    // font units
    int32_t baseline;  // ascent * scale, truncated
};
