// The one place that compiles the font rasteriser.
#define STB_TRUETYPE_IMPLEMENTATION
#include "text/TTF.h"

#include "util/Assert.h"
#include "util/IOUtil.h"

TTF::TTF(const char* path, int pixelHeight) {
    long long size = 0;
    const unsigned char* data = readFileBytes(path, size);
    // stb_truetype trusts the offsets inside the file; a file too small to hold a table
    // directory is rejected before it gets the chance to read past the end.
    const int offset = size >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    const bool success = offset >= 0 && stbtt_InitFont(&fontInfo, data, offset) != 0;
    ASSERT(success);
    scale = stbtt_ScaleForPixelHeight(&fontInfo, pixelHeight);
    int descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&fontInfo, &ascent, &descent, &lineGap);
    baseline = static_cast<int32_t>(ascent * scale);
}
