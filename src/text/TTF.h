#pragma once

#include <stb_truetype.h>

#include <cstdint>

// A TrueType font opened at one pixel height. The whole file stays in memory for the run.
struct TTF {
    // Reads the file (fatal when missing) and asserts that it is a usable font.
    TTF(const char* path, int pixelHeight);

    stbtt_fontinfo fontInfo;
    float scale;       // font units -> pixels
    int32_t ascent;    // font units
    int32_t baseline;  // ascent * scale, truncated
};
