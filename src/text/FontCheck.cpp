#include "text/FontCheck.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

// Every check below follows what stb_truetype (1.26) reads for the calls TTF makes, in
// the same order and with the same arithmetic, and refuses the font where it would read
// outside the table it means or compute something undefined.

namespace {

// The codes a text can hold: its bytes.
constexpr int lastCode = 255;
// Compound glyphs are rarely nested more than two deep; the library follows any depth.
constexpr int maxCompoundDepth = 8;
// Points of one glyph with its compounds expanded: generous for any real glyph, and it
// bounds the rasteriser's work and memory.
constexpr long long maxGlyphPoints = 65536;
// A glyph bitmap's side at most this many times the pixel height.
constexpr int maxBitmapScale = 8;

struct Range {
    long long begin = 0, end = 0;
    bool holds(long long at, long long count) const {
        return at >= begin && count >= 0 && at + count <= end;
    }
};

struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;
    void add(float x, float y) {
        if (empty) {
            minX = maxX = x, minY = maxY = y, empty = false;
            return;
        }
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
};

class Font {
public:
    Font(const unsigned char* data, long long size) : data(data), file{0, size} {}

    bool usable(int offset, int pixelHeight) {
        if (!readDirectory(offset)) return false;
        if (!tables.count("cmap") || !tables.count("head") || !tables.count("hhea") ||
            !tables.count("hmtx") || !tables.count("glyf") || !tables.count("loca"))
            return false;  // outlines other than TrueType ones are not checked: refused
        head = tables["head"], hhea = tables["hhea"], hmtx = tables["hmtx"];
        glyf = tables["glyf"], loca = tables["loca"];
        if (!head.holds(head.begin, 54) || !hhea.holds(hhea.begin, 36)) return false;
        numGlyphs = 0xffff;
        if (tables.count("maxp")) {
            const Range maxp = tables["maxp"];
            if (!maxp.holds(maxp.begin, 6)) return false;
            numGlyphs = u16(maxp.begin + 4);
        }
        indexToLocFormat = u16(head.begin + 50);
        const int ascent = s16(hhea.begin + 4), descent = s16(hhea.begin + 6);
        if (ascent - descent < 1) return false;  // the scale divides by it
        scale = static_cast<float>(pixelHeight) / static_cast<float>(ascent - descent);
        maxBitmapSide = static_cast<long long>(maxBitmapScale) * pixelHeight;

        std::set<int> glyphs;
        if (!mapCodes(glyphs)) return false;
        for (int glyph : glyphs)
            if (!metricsThere(glyph) || !glyphDrawable(glyph)) return false;
        return kerningThere();
    }

private:
    const unsigned char* data;
    Range file;
    std::map<std::string, Range> tables;
    Range head, hhea, hmtx, glyf, loca;
    int numGlyphs = 0, indexToLocFormat = 0;
    float scale = 0;
    long long maxBitmapSide = 0;

    int u16(long long at) const { return data[at] << 8 | data[at + 1]; }
    int s16(long long at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(long long at) const {
        return static_cast<uint32_t>(data[at]) << 24 | static_cast<uint32_t>(data[at + 1]) << 16 |
               static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
    }

    // The first table of each tag counts, as for the library.
    bool readDirectory(long long offset) {
        if (!file.holds(offset, 12)) return false;
        const long long count = u16(offset + 4);
        if (!file.holds(offset + 12, 16 * count)) return false;
        for (long long i = 0; i < count; ++i) {
            const long long record = offset + 12 + 16 * i;
            const Range table{u32(record + 8),
                              static_cast<long long>(u32(record + 8)) + u32(record + 12)};
            if (table.end > file.end) return false;
            tables.emplace(std::string(reinterpret_cast<const char*>(data + record), 4), table);
        }
        return true;
    }

    // The glyph of every code through the last Unicode subtable the library picks.
    bool mapCodes(std::set<int>& glyphs) {
        const Range cmap = tables["cmap"];
        if (!cmap.holds(cmap.begin, 4)) return false;
        const long long count = u16(cmap.begin + 2);
        if (!cmap.holds(cmap.begin + 4, 8 * count)) return false;
        uint32_t map = 0;
        for (long long i = 0; i < count; ++i) {
            const long long record = cmap.begin + 4 + 8 * i;
            const int platform = u16(record), encoding = u16(record + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
                map = static_cast<uint32_t>(cmap.begin) + u32(record + 4);
        }
        if (map == 0 || !cmap.holds(map, 2)) return false;
        for (int code = 1; code <= lastCode; ++code) {
            long long glyph = 0;
            if (!lookUp(cmap, map, code, glyph)) return false;
            // Kerning shifts glyph ids left by 16 bits in an int.
            if (glyph < 0 || glyph > 0x7fff) return false;
            glyphs.insert(static_cast<int>(glyph));
        }
        return true;
    }

    bool lookUp(const Range& cmap, long long map, int code, long long& glyph) const {
        glyph = 0;
        switch (u16(map)) {
            case 0: {
                if (!cmap.holds(map, 4)) return false;
                if (code >= u16(map + 2) - 6) return true;
                if (!cmap.holds(map + 6 + code, 1)) return false;
                glyph = data[map + 6 + code];
                return true;
            }
            case 6: {
                if (!cmap.holds(map, 10)) return false;
                const int first = u16(map + 6), count = u16(map + 8);
                if (code < first || code >= first + count) return true;
                if (!cmap.holds(map + 10 + 2 * (code - first), 2)) return false;
                glyph = u16(map + 10 + 2 * (code - first));
                return true;
            }
            case 4: return lookUpSegments(cmap, map, code, glyph);
            case 12:
            case 13: {
                if (!cmap.holds(map, 16)) return false;
                const long long groups = u32(map + 12);
                if (!cmap.holds(map + 16, 12 * groups)) return false;
                long long low = 0, high = groups;
                while (low < high) {
                    const long long mid = low + ((high - low) >> 1);
                    const uint32_t start = u32(map + 16 + mid * 12),
                                   end = u32(map + 16 + mid * 12 + 4);
                    if (static_cast<uint32_t>(code) < start) {
                        high = mid;
                    } else if (static_cast<uint32_t>(code) > end) {
                        low = mid + 1;
                    } else {
                        const uint32_t startGlyph = u32(map + 16 + mid * 12 + 8);
                        glyph = static_cast<int32_t>(u16(map) == 12 ? startGlyph + code - start
                                                                    : startGlyph);
                        return true;
                    }
                }
                return true;
            }
            default: return false;  // formats the library does not read
        }
    }

    // Format 4's binary search steers by fields of its own header, so it is replayed.
    bool lookUpSegments(const Range& cmap, long long map, int code, long long& glyph) const {
        if (!cmap.holds(map, 14)) return false;
        const long long segments = u16(map + 6) >> 1;
        long long searchRange = u16(map + 8) >> 1;
        const long long rangeShift = u16(map + 12) >> 1;
        const long long endCount = map + 14;
        long long search = endCount;
        if (!cmap.holds(search + rangeShift * 2, 2)) return false;
        if (code >= u16(search + rangeShift * 2)) search += rangeShift * 2;
        search -= 2;
        for (int selector = u16(map + 10); selector > 0; --selector) {
            searchRange >>= 1;
            if (!cmap.holds(search + searchRange * 2, 2)) return false;
            if (code > u16(search + searchRange * 2)) search += searchRange * 2;
            if (searchRange == 0) break;  // the rest would read the same place
        }
        search += 2;
        const long long item = static_cast<uint16_t>((search - endCount) >> 1);
        const long long startAt = map + 14 + segments * 2 + 2 + 2 * item;
        if (!cmap.holds(startAt, 2) || !cmap.holds(endCount + 2 * item, 2)) return false;
        const int start = u16(startAt);
        if (code < start || code > u16(endCount + 2 * item)) return true;
        const long long offsetAt = map + 14 + segments * 6 + 2 + 2 * item;
        if (!cmap.holds(offsetAt, 2)) return false;
        const int offset = u16(offsetAt);
        if (offset == 0) {
            const long long deltaAt = map + 14 + segments * 4 + 2 + 2 * item;
            if (!cmap.holds(deltaAt, 2)) return false;
            glyph = static_cast<uint16_t>(code + s16(deltaAt));
            return true;
        }
        const long long at = offset + (code - start) * 2 + offsetAt;
        if (!cmap.holds(at, 2)) return false;
        glyph = u16(at);
        return true;
    }

    bool metricsThere(int glyph) const {
        const int longMetrics = u16(hhea.begin + 34);
        if (longMetrics < 1) return false;
        if (glyph < longMetrics) return hmtx.holds(hmtx.begin + 4LL * glyph, 4);
        return hmtx.holds(hmtx.begin + 4LL * (longMetrics - 1), 2) &&
               hmtx.holds(hmtx.begin + 4LL * longMetrics + 2LL * (glyph - longMetrics), 2);
    }

    // Where the glyph's data lies in the glyph table; empty when the library draws nothing.
    bool glyphData(int glyph, Range& where) const {
        where = Range{};
        if (glyph >= numGlyphs || indexToLocFormat >= 2) return true;
        const int entry = indexToLocFormat == 0 ? 2 : 4;
        if (!loca.holds(loca.begin + static_cast<long long>(glyph) * entry, 2 * entry))
            return false;
        const long long at = loca.begin + static_cast<long long>(glyph) * entry;
        const long long from = indexToLocFormat == 0 ? 2LL * u16(at) : u32(at);
        const long long to = indexToLocFormat == 0 ? 2LL * u16(at + 2) : u32(at + 4);
        if (from == to) return true;
        where = Range{glyf.begin + from, glyf.begin + to};
        return from < to && where.end <= glyf.end && where.holds(where.begin, 10);
    }

    bool glyphDrawable(int glyph) const {
        Range where;
        if (!glyphData(glyph, where)) return false;
        if (where.begin == where.end) return true;
        Box shape;
        long long points = 0;
        if (!outline(glyph, 0, shape, points)) return false;
        // The bitmap is sized from the glyph's own bounding box, the drawing from its points.
        return bitmapFits(s16(where.begin + 2), s16(where.begin + 4), s16(where.begin + 6),
                          s16(where.begin + 8)) &&
               (shape.empty || bitmapFits(shape.minX, shape.minY, shape.maxX, shape.maxY));
    }

    bool bitmapFits(float x0, float y0, float x1, float y1) const {
        const long long width = static_cast<long long>(std::ceil(x1 * scale)) -
                                static_cast<long long>(std::floor(x0 * scale));
        const long long height = static_cast<long long>(std::ceil(-y0 * scale)) -
                                 static_cast<long long>(std::floor(-y1 * scale));
        return width >= 0 && height >= 0 && width <= maxBitmapSide && height <= maxBitmapSide;
    }

    // The points the library makes of a glyph, as a box that also holds the origin (a
    // line's unused control point), counting them into `points`.
    bool outline(int glyph, int depth, Box& box, long long& points) const {
        Range where;
        if (!glyphData(glyph, where)) return false;
        if (where.begin == where.end) return true;
        const int contours = s16(where.begin);
        if (contours > 0) return simpleOutline(where, contours, box, points);
        if (contours < 0)
            return depth < maxCompoundDepth && compoundOutline(where, depth, box, points);
        return true;
    }

    bool simpleOutline(const Range& where, int contours, Box& box, long long& points) const {
        const long long ends = where.begin + 10;
        if (!where.holds(ends, 2LL * contours + 2)) return false;
        const int count = 1 + u16(ends + 2LL * contours - 2);
        points += count;
        if (points > maxGlyphPoints) return false;
        long long at = ends + 2LL * contours + 2 + u16(ends + 2LL * contours);
        std::vector<uint8_t> flags(count);
        for (int i = 0, repeat = 0; i < count; ++i) {
            if (repeat == 0) {
                if (!where.holds(at, 1)) return false;
                flags[i] = data[at++];
                if (flags[i] & 8) {
                    if (!where.holds(at, 1)) return false;
                    repeat = data[at++];
                }
            } else {
                flags[i] = flags[i - 1];
                --repeat;
            }
        }
        std::vector<int16_t> xs(count), ys(count);
        for (int axis = 0; axis < 2; ++axis) {
            const int shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
            std::vector<int16_t>& out = axis == 0 ? xs : ys;
            int32_t value = 0;
            for (int i = 0; i < count; ++i) {
                if (flags[i] & shortBit) {
                    if (!where.holds(at, 1)) return false;
                    value += (flags[i] & sameBit) ? data[at] : -data[at];
                    ++at;
                } else if (!(flags[i] & sameBit)) {
                    if (!where.holds(at, 2)) return false;
                    value += static_cast<int16_t>(u16(at));
                    at += 2;
                }
                out[i] = static_cast<int16_t>(value);
            }
        }
        // A contour that starts off the curve also reads the point after it, which the
        // last point does not have.
        for (int i = 0, nextMove = 0, contour = 0; i < count; ++i) {
            if (nextMove != i) continue;
            if (!(flags[i] & 1)) {
                if (i + 1 >= count) return false;
                if (flags[i + 1] & 1) ++i;
            }
            if (contour >= contours) return false;
            nextMove = 1 + u16(ends + 2LL * contour++);
        }
        box.add(0, 0);
        for (int i = 0; i < count; ++i) box.add(xs[i], ys[i]);
        return true;
    }

    bool compoundOutline(const Range& where, int depth, Box& box, long long& points) const {
        long long at = where.begin + 10;
        for (bool more = true; more;) {
            if (!where.holds(at, 4)) return false;
            const int flags = u16(at), component = u16(at + 2);
            at += 4;
            if (!(flags & 2)) return false;  // placed by matching points: not supported
            float matrix[6] = {1, 0, 0, 1, 0, 0};
            if (flags & 1) {
                if (!where.holds(at, 4)) return false;
                matrix[4] = s16(at), matrix[5] = s16(at + 2);
                at += 4;
            } else {
                if (!where.holds(at, 2)) return false;
                matrix[4] = static_cast<int8_t>(data[at]),
                matrix[5] = static_cast<int8_t>(data[at + 1]);
                at += 2;
            }
            if (flags & 8) {
                if (!where.holds(at, 2)) return false;
                matrix[0] = matrix[3] = s16(at) / 16384.0f;
                at += 2;
            } else if (flags & 64) {
                if (!where.holds(at, 4)) return false;
                matrix[0] = s16(at) / 16384.0f, matrix[3] = s16(at + 2) / 16384.0f;
                at += 4;
            } else if (flags & 128) {
                if (!where.holds(at, 8)) return false;
                for (int k = 0; k < 4; ++k) matrix[k] = s16(at + 2 * k) / 16384.0f;
                at += 8;
            }
            Box part;
            if (!outline(component, depth + 1, part, points)) return false;
            if (!part.empty && !place(part, matrix, box)) return false;
            more = flags & 32;
        }
        return true;
    }

    // The library moves each point of a component by the matrix into 16-bit coordinates;
    // a point the matrix takes out of their range is refused. The map is linear, so the
    // corners of the component's box are its extremes.
    static bool place(const Box& part, const float matrix[6], Box& box) {
        const float m =
            static_cast<float>(std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1]));
        const float n =
            static_cast<float>(std::sqrt(matrix[2] * matrix[2] + matrix[3] * matrix[3]));
        for (float x : {part.minX, part.maxX})
            for (float y : {part.minY, part.maxY}) {
                const float px = m * (matrix[0] * x + matrix[2] * y + matrix[4]);
                const float py = n * (matrix[1] * x + matrix[3] * y + matrix[5]);
                if (!(std::fabs(px) <= SHRT_MAX && std::fabs(py) <= SHRT_MAX)) return false;
                box.add(static_cast<int16_t>(px), static_cast<int16_t>(py));
            }
        return true;
    }

    // The library kerns with the GPOS table when there is one, else with the kern table.
    bool kerningThere() {
        if (tables.count("GPOS")) return pairPositionsThere(tables["GPOS"]);
        if (!tables.count("kern")) return true;
        const Range kern = tables["kern"];
        if (!kern.holds(kern.begin, 4)) return false;
        if (u16(kern.begin + 2) < 1) return true;
        if (!kern.holds(kern.begin, 12)) return false;
        if (u16(kern.begin + 8) != 1) return true;
        return kern.holds(kern.begin + 18, 6LL * u16(kern.begin + 10));
    }

    // Every pair adjustment subtable the library may search, whatever the glyphs.
    bool pairPositionsThere(const Range& gpos) const {
        if (!gpos.holds(gpos.begin, 4)) return false;
        if (u16(gpos.begin) != 1 || u16(gpos.begin + 2) != 0) return true;
        if (!gpos.holds(gpos.begin, 10)) return false;
        const long long list = gpos.begin + u16(gpos.begin + 8);
        if (!gpos.holds(list, 2)) return false;
        for (int i = 0, lookups = u16(list); i < lookups; ++i) {
            if (!gpos.holds(list + 2 + 2 * i, 2)) return false;
            const long long lookup = list + u16(list + 2 + 2 * i);
            if (!gpos.holds(lookup, 6)) return false;
            if (u16(lookup) != 2) continue;
            for (int k = 0, subtables = u16(lookup + 4); k < subtables; ++k) {
                if (!gpos.holds(lookup + 6 + 2 * k, 2)) return false;
                if (!pairSubtableThere(gpos, lookup + u16(lookup + 6 + 2 * k))) return false;
            }
        }
        return true;
    }

    bool pairSubtableThere(const Range& gpos, long long table) const {
        if (!gpos.holds(table, 4)) return false;
        long long lastIndex = -1;
        if (!coverageThere(gpos, table + u16(table + 2), lastIndex)) return false;
        if (lastIndex < 0) return true;  // no glyph is covered: nothing more is read
        const int format = u16(table);
        if (format != 1 && format != 2) return true;
        if (!gpos.holds(table, 8)) return false;
        if (u16(table + 4) != 4 || u16(table + 6) != 0) return true;
        if (format == 1) {
            if (!gpos.holds(table, 10)) return false;
            const long long pairSets = u16(table + 8);
            for (long long index = 0; index <= lastIndex; ++index) {
                if (!gpos.holds(table + 10 + 2 * index, 2)) return false;
                const long long pairs = table + u16(table + 10 + 2 * index);
                if (!gpos.holds(pairs, 2)) return false;
                if (index < pairSets && !gpos.holds(pairs + 2, 4LL * u16(pairs))) return false;
            }
            return true;
        }
        if (!gpos.holds(table, 16)) return false;
        return classesThere(gpos, table + u16(table + 8)) &&
               classesThere(gpos, table + u16(table + 10)) &&
               gpos.holds(table + 16, 2LL * u16(table + 12) * u16(table + 14));
    }

    // The highest coverage index the table can give, -1 when it covers nothing.
    bool coverageThere(const Range& gpos, long long coverage, long long& lastIndex) const {
        if (!gpos.holds(coverage, 2)) return false;
        const int format = u16(coverage);
        if (format != 1 && format != 2) return true;
        if (!gpos.holds(coverage, 4)) return false;
        const int count = u16(coverage + 2);
        if (format == 1) {
            lastIndex = count - 1;
            return gpos.holds(coverage + 4, 2LL * count);
        }
        if (!gpos.holds(coverage + 4, 6LL * count)) return false;
        for (int i = 0; i < count; ++i) {
            const long long range = coverage + 4 + 6 * i;
            if (u16(range + 2) >= u16(range))
                lastIndex = std::max(lastIndex, static_cast<long long>(u16(range + 4)) +
                                                    u16(range + 2) - u16(range));
        }
        return true;
    }

    bool classesThere(const Range& gpos, long long classes) const {
        if (!gpos.holds(classes, 2)) return false;
        switch (u16(classes)) {
            case 1:
                return gpos.holds(classes, 6) && gpos.holds(classes + 6, 2LL * u16(classes + 4));
            case 2:
                return gpos.holds(classes, 4) && gpos.holds(classes + 4, 6LL * u16(classes + 2));
            default: return true;
        }
    }
};

}  // namespace

bool fontIsUsable(const unsigned char* data, long long size, int offset, int pixelHeight) {
    return Font(data, size).usable(offset, pixelHeight);
}
