// The one place that compiles the font rasteriser.
#define STB_TRUETYPE_IMPLEMENTATION
#include "text/TTF.h"

#include "image/ImageData.h"
#include "text/FontCheck.h"
#include "util/Assert.h"
#include "util/IOUtil.h"

TTF::TTF(const char* path, int pixelHeight) : file(readFileBytes(path)) {
    const unsigned char* data = file.data();
    const long long size = static_cast<long long>(file.size());
    // Finding the font in a collection reads up to 16 bytes of header. The library trusts
    // everything after that, so the font is checked before it is opened.
    const int offset = size >= 16 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    const bool success = fontIsUsable(data, size, offset, pixelHeight) &&
                         stbtt_InitFont(&fontInfo, data, offset) != 0;
    ASSERT(success);
    scale = stbtt_ScaleForPixelHeight(&fontInfo, pixelHeight);
    int descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&fontInfo, &ascent, &descent, &lineGap);
    baseline = static_cast<int32_t>(ascent * scale);
}

ImageData TTF::glyphPixels(int code, int& xoff, int& yoff) {
    ImageData glyph;
    unsigned char* coverage = stbtt_GetCodepointBitmap(&fontInfo, scale, scale, code, &glyph.width,
                                                       &glyph.height, &xoff, &yoff);
    glyph.channels = glyph.fileChannels = 4;
    glyph.pixels.resize(static_cast<size_t>(glyph.width) * glyph.height * 4);
    for (int i = 0; i < glyph.width * glyph.height; ++i) {
        unsigned char* p = &glyph.pixels[4 * i];
        p[0] = p[1] = p[2] = 255;
        p[3] = coverage[i];
    }
    stbtt_FreeBitmap(coverage, nullptr);
    return glyph;
}

int TTF::advance(int code, int next) {
    int advance = 0, leftBearing = 0;
    stbtt_GetCodepointHMetrics(&fontInfo, code, &advance, &leftBearing);
    if (next != 0) advance += stbtt_GetCodepointKernAdvance(&fontInfo, code, next);
    return advance;
}
