/*
 * Replays the library's character lookup. glyphsOf walks the cmap's encoding records and keeps the
 * offset of the last Unicode subtable. It then looks up every code through lookUp, which
 * dispatches on the subtable's format and hands format 4 to lookUpSegments. Each read is preceded
 * by a holds check against the cmap range. A false return refuses the font, while a code the
 * subtable does not cover yields glyph 0 and true.
 */
#include "text/fontcheck/CharacterMap.h"

bool CharacterMap::glyphsOf(int lastCode, std::set<int>& glyphs) const {
    if (!cmap.holds(cmap.begin, 4)) return false;
    // Each encoding record is 8 bytes: platform, encoding and a 32-bit subtable offset, starting 4
    // bytes into the table.
    const long long count = font.u16(cmap.begin + 2);
    if (!cmap.holds(cmap.begin + 4, 8 * count)) return false;
    uint32_t map = 0;
    for (long long i = 0; i < count; ++i) {
        const long long record = cmap.begin + 4 + 8 * i;
        const int platform = font.u16(record), encoding = font.u16(record + 2);
        // Later matches overwrite earlier ones, so the last Unicode record wins; platform 0 counts
        // with any encoding.
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
            map = static_cast<uint32_t>(cmap.begin) + font.u32(record + 4);
    }
    // A map of 0 means no Unicode record was found.
    if (map == 0 || !cmap.holds(map, 2)) return false;
    for (int code = 1; code <= lastCode; ++code) {
        long long glyph = 0;
        if (!lookUp(map, code, glyph)) return false;
        // Kerning shifts glyph ids left by 16 bits in an int.
        if (glyph < 0 || glyph > 0x7fff) return false;
        // The set removes repeats, such as several codes sharing one glyph.
        glyphs.insert(static_cast<int>(glyph));
    }
    return true;
}

bool CharacterMap::lookUp(long long map, int code, long long& glyph) const {
    glyph = 0;
    switch (font.u16(map)) {
        case 0: {
            if (!cmap.holds(map, 4)) return false;
            // Format 0 has a 6-byte header and one byte per code, up to its length field: a length
            // of 262 covers codes 0 to 255, and later codes get glyph 0.
            if (code >= font.u16(map + 2) - 6) return true;
            if (!cmap.holds(map + 6 + code, 1)) return false;
            glyph = font.u8(map + 6 + code);
            return true;
        }
        case 6: {
            if (!cmap.holds(map, 10)) return false;
            const int first = font.u16(map + 6), count = font.u16(map + 8);
            // Format 6 maps count codes from first; codes outside them get glyph 0.
            if (code < first || code >= first + count) return true;
            if (!cmap.holds(map + 10 + 2 * (code - first), 2)) return false;
            glyph = font.u16(map + 10 + 2 * (code - first));
            return true;
        }
        case 4: return lookUpSegments(map, code, glyph);
        case 12:
        case 13: {
            if (!cmap.holds(map, 16)) return false;
            const long long groups = font.u32(map + 12);
            if (!cmap.holds(map + 16, 12 * groups)) return false;
            // Binary search over groups of 12 bytes: start code, end code and start glyph.
            long long low = 0, high = groups;
            while (low < high) {
                const long long mid = low + ((high - low) >> 1);
                const uint32_t start = font.u32(map + 16 + mid * 12),
                               end = font.u32(map + 16 + mid * 12 + 4);
                if (static_cast<uint32_t>(code) < start) {
                    high = mid;
                } else if (static_cast<uint32_t>(code) > end) {
                    low = mid + 1;
                } else {
                    const uint32_t startGlyph = font.u32(map + 16 + mid * 12 + 8);
                    // Format 12 counts up through the group, format 13 gives the whole group one
                    // glyph: a group from 65 with start glyph 36 gives code 67 glyph 38 under
                    // format 12. The cast makes ids above 0x7fffffff negative, which glyphsOf
                    // refuses.
                    glyph = static_cast<int32_t>(font.u16(map) == 12 ? startGlyph + code - start
                                                                     : startGlyph);
                    return true;
                }
            }
            // A code in no group gets glyph 0.
            return true;
        }
        default: return false;  // formats the library does not read
    }
}

bool CharacterMap::lookUpSegments(long long map, int code, long long& glyph) const {
    if (!cmap.holds(map, 14)) return false;
    // The header stores doubled counts, halved here into numbers of 16-bit entries.
    const long long segments = font.u16(map + 6) >> 1;
    long long searchRange = font.u16(map + 8) >> 1;
    const long long rangeShift = font.u16(map + 12) >> 1;
    const long long endCount = map + 14;
    long long search = endCount;
    if (!cmap.holds(search + rangeShift * 2, 2)) return false;
    // The first step jumps past the rangeShift entries when the code is at least the end code
    // found there.
    if (code >= font.u16(search + rangeShift * 2)) search += rangeShift * 2;
    search -= 2;
    // The entry selector sets how many times the range is halved.
    for (int selector = font.u16(map + 10); selector > 0; --selector) {
        searchRange >>= 1;
        if (!cmap.holds(search + searchRange * 2, 2)) return false;
        if (code > font.u16(search + searchRange * 2)) search += searchRange * 2;
        if (searchRange == 0) break;  // the rest would read the same place
    }
    search += 2;
    // The segment index is cut to 16 bits.
    const long long item = static_cast<uint16_t>((search - endCount) >> 1);
    // Start codes follow the end codes and a 2-byte pad, so they begin at 14 + 2 * segments + 2.
    const long long startAt = map + 14 + segments * 2 + 2 + 2 * item;
    if (!cmap.holds(startAt, 2) || !cmap.holds(endCount + 2 * item, 2)) return false;
    const int start = font.u16(startAt);
    // A code outside its segment gets glyph 0.
    if (code < start || code > font.u16(endCount + 2 * item)) return true;
    const long long offsetAt = map + 14 + segments * 6 + 2 + 2 * item;
    if (!cmap.holds(offsetAt, 2)) return false;
    const int offset = font.u16(offsetAt);
    if (offset == 0) {
        const long long deltaAt = map + 14 + segments * 4 + 2 + 2 * item;
        if (!cmap.holds(deltaAt, 2)) return false;
        // The glyph is code plus the signed delta, modulo 65536: code 65 with delta -29 gives
        // glyph 36.
        glyph = static_cast<uint16_t>(code + font.s16(deltaAt));
        return true;
    }
    // A nonzero offset is counted in bytes from its own place in the offset array.
    const long long at = offset + (code - start) * 2 + offsetAt;
    if (!cmap.holds(at, 2)) return false;
    glyph = font.u16(at);
    return true;
}
