// The one place that compiles the font rasteriser.
#define STB_TRUETYPE_IMPLEMENTATION
#include "text/TTF.h"

#include <memory>

#include "text/FontCheck.h"
#include "util/Assert.h"
#include "util/DataFolder.h"
#include "util/IOUtil.h"

TTF::TTF(const char* path, int pixelHeight) {
    long long size = 0;
    // Released to the font record, for the run, only once the font has passed: where a
    // failed assertion does not end the program (the fuzz build), a refused file is freed.
    std::unique_ptr<unsigned char[]> data(readFileBytes(DataFolder::path(path).c_str(), size));
    // Finding the font in a collection reads up to 16 bytes of header. The library trusts
    // everything after that, so the font is checked before it is opened.
    const int offset = size >= 16 ? stbtt_GetFontOffsetForIndex(data.get(), 0) : -1;
    const bool success = fontIsUsable(data.get(), size, offset, pixelHeight) &&
                         stbtt_InitFont(&fontInfo, data.get(), offset) != 0;
    ASSERT(success);
    data.release();
    scale = stbtt_ScaleForPixelHeight(&fontInfo, pixelHeight);
    int descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&fontInfo, &ascent, &descent, &lineGap);
    baseline = static_cast<int32_t>(ascent * scale);
}

unsigned char* TTF::glyphPixels(int code, int& width, int& height, int& xoff, int& yoff) {
    unsigned char* coverage =
        stbtt_GetCodepointBitmap(&fontInfo, scale, scale, code, &width, &height, &xoff, &yoff);
    unsigned char* pixels = new unsigned char[static_cast<size_t>(width) * height * 4];
    for (int i = 0; i < width * height; ++i) {
        pixels[4 * i] = pixels[4 * i + 1] = pixels[4 * i + 2] = 255;
        pixels[4 * i + 3] = coverage[i];
    }
    stbtt_FreeBitmap(coverage, nullptr);
    return pixels;
}

int TTF::advance(int code, int next) {
    int advance = 0, leftBearing = 0;
    stbtt_GetCodepointHMetrics(&fontInfo, code, &advance, &leftBearing);
    if (next != 0) advance += stbtt_GetCodepointKernAdvance(&fontInfo, code, next);
    return advance;
}
