// The one place that compiles the font rasteriser.
#define STB_TRUETYPE_IMPLEMENTATION
#include "text/TTF.h"

#include "util/Assert.h"
#include "util/IOUtil.h"

namespace {

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// stb_truetype trusts the offsets inside the file. A font whose table directory or any
// listed table reaches past the end (a truncated file, most often) is rejected before
// it gets the chance to read there.
bool tablesWithinFile(const unsigned char* data, long long size, long long offset) {
    if (offset < 0 || offset + 12 > size) return false;
    const long long numTables = data[offset + 4] << 8 | data[offset + 5];
    if (offset + 12 + 16 * numTables > size) return false;
    for (long long i = 0; i < numTables; ++i) {
        const unsigned char* record = data + offset + 12 + 16 * i;
        if (static_cast<long long>(bigEndian32(record + 8)) + bigEndian32(record + 12) > size)
            return false;
    }
    return true;
}

}  // namespace

TTF::TTF(const char* path, int pixelHeight) {
    long long size = 0;
    const unsigned char* data = readFileBytes(path, size);
    // Finding the font in a collection reads up to 16 bytes of header.
    const int offset = size >= 16 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    const bool success = tablesWithinFile(data, size, offset) &&
                         stbtt_InitFont(&fontInfo, data, offset) != 0;
    ASSERT(success);
    scale = stbtt_ScaleForPixelHeight(&fontInfo, pixelHeight);
    int descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&fontInfo, &ascent, &descent, &lineGap);
    baseline = static_cast<int32_t>(ascent * scale);
}
