/*
 * Checks glyph outlines the way the library reads them. drawable finds the glyph's bytes through
 * glyphData, from loca into glyf, and walks its points with outline, which recurses through
 * compound components up to a depth limit. It then requires that both the header's box and the box
 * of the points give a bitmap within the allowed side. The box and a running point count are
 * passed down by reference, so a compound's point limit covers all its components together. Any
 * false refuses the font.
 */
#include "text/fontcheck/GlyphOutlines.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Compound glyphs are rarely nested more than two deep; the library follows any depth.
constexpr int maxCompoundDepth = 8;
// Points of one glyph with its compounds expanded: generous for any real glyph, and it
// bounds the rasteriser's work and memory.
constexpr long long maxGlyphPoints = 65536;

}  // namespace

void GlyphOutlines::Box::add(float x, float y) {
    // The first point sets every bound; later points only widen them.
    if (empty) {
        minX = maxX = x, minY = maxY = y, empty = false;
        return;
    }
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
}

bool GlyphOutlines::glyphData(int glyph, FontBytes::Range& where) const {
    where = FontBytes::Range{};
    const int format = layout.indexToLocFormat;
    // Glyph ids at or past numGlyphs, and loca formats other than 0 and 1, give an empty range and
    // true.
    if (glyph >= layout.numGlyphs || format >= 2) return true;
    // Format 0 stores 2-byte offsets halved, format 1 stores 4-byte ones. The entries of glyph and
    // glyph + 1 are read, hence 2 * entry bytes: format 0, glyph 5 reads bytes 10 to 13 and
    // doubles both values.
    const int entry = format == 0 ? 2 : 4;
    const FontBytes::Range& loca = layout.loca;
    if (!loca.holds(loca.begin + static_cast<long long>(glyph) * entry, 2 * entry)) return false;
    const long long at = loca.begin + static_cast<long long>(glyph) * entry;
    const long long from = format == 0 ? 2LL * font.u16(at) : font.u32(at);
    const long long to = format == 0 ? 2LL * font.u16(at + 2) : font.u32(at + 4);
    // Equal offsets mean the glyph has no outline.
    if (from == to) return true;
    where = FontBytes::Range{layout.glyf.begin + from, layout.glyf.begin + to};
    // A reversed range, one ending past glyf, or one shorter than the 10-byte glyph header is
    // refused.
    return from < to && where.end <= layout.glyf.end && where.holds(where.begin, 10);
}

bool GlyphOutlines::drawable(int glyph) const {
    FontBytes::Range where;
    if (!glyphData(glyph, where)) return false;
    if (where.begin == where.end) return true;
    Box shape;
    long long points = 0;
    if (!outline(glyph, 0, shape, points)) return false;
    // The bitmap is sized from the glyph's own bounding box, the drawing from its points.
    return bitmapFits(font.s16(where.begin + 2), font.s16(where.begin + 4),
                      font.s16(where.begin + 6), font.s16(where.begin + 8)) &&
           (shape.empty || bitmapFits(shape.minX, shape.minY, shape.maxX, shape.maxY));
}

bool GlyphOutlines::bitmapFits(float x0, float y0, float x1, float y1) const {
    const float scale = layout.scale;
    // Edges are rounded outward and y is negated because bitmap rows run downward: x from -10 to
    // 500 at scale 0.02 gives ceil(10) - floor(-0.2) = 11 pixels.
    const long long width = static_cast<long long>(std::ceil(x1 * scale)) -
                            static_cast<long long>(std::floor(x0 * scale));
    const long long height = static_cast<long long>(std::ceil(-y0 * scale)) -
                             static_cast<long long>(std::floor(-y1 * scale));
    // A negative width or height is refused as well.
    return width >= 0 && height >= 0 && width <= layout.maxBitmapSide &&
           height <= layout.maxBitmapSide;
}

bool GlyphOutlines::outline(int glyph, int depth, Box& box, long long& points) const {
    FontBytes::Range where;
    if (!glyphData(glyph, where)) return false;
    if (where.begin == where.end) return true;
    // A positive contour count means a simple glyph, a negative one a compound, and zero a glyph
    // with no points.
    const int contours = font.s16(where.begin);
    if (contours > 0) return simpleOutline(where, contours, box, points);
    if (contours < 0) return depth < maxCompoundDepth && compoundOutline(where, depth, box, points);
    return true;
}

bool GlyphOutlines::simpleOutline(const FontBytes::Range& where, int contours, Box& box,
                                  long long& points) const {
    const long long ends = where.begin + 10;
    // The contour end indices are followed by a 2-byte instruction length, read just below.
    if (!where.holds(ends, 2LL * contours + 2)) return false;
    // The last contour's end index plus one is the point count: contours ending at 3 and 7 give 8
    // points.
    const int count = 1 + font.u16(ends + 2LL * contours - 2);
    points += count;
    // The count runs across every component of a compound, so the limit bounds the whole glyph.
    if (points > maxGlyphPoints) return false;
    // The flags start after the instructions, which are skipped.
    long long at = ends + 2LL * contours + 2 + font.u16(ends + 2LL * contours);
    std::vector<uint8_t> flags(count);
    for (int i = 0, repeat = 0; i < count; ++i) {
        if (repeat == 0) {
            if (!where.holds(at, 1)) return false;
            flags[i] = static_cast<uint8_t>(font.u8(at++));
            // Flag bit 8 means the next byte repeats this flag that many more times.
            if (flags[i] & 8) {
                if (!where.holds(at, 1)) return false;
                repeat = font.u8(at++);
            }
        } else {
            flags[i] = flags[i - 1];
            --repeat;
        }
    }
    std::vector<int16_t> xs(count), ys(count);
    for (int axis = 0; axis < 2; ++axis) {
        // For x, bit 2 marks a one-byte delta and bit 16 its sign (set means positive). With bit 2
        // clear, bit 16 set keeps the value and bit 16 clear reads a signed 16-bit delta. Bits 4
        // and 32 do the same for y.
        const int shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
        std::vector<int16_t>& out = axis == 0 ? xs : ys;
        int32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (flags[i] & shortBit) {
                if (!where.holds(at, 1)) return false;
                value += (flags[i] & sameBit) ? font.u8(at) : -font.u8(at);
                ++at;
            } else if (!(flags[i] & sameBit)) {
                if (!where.holds(at, 2)) return false;
                value += font.s16(at);
                at += 2;
            }
            // The running sum is kept in 32 bits and each point is stored as 16 bits.
            out[i] = static_cast<int16_t>(value);
        }
    }
    // A contour that starts off the curve also reads the point after it, which the
    // last point does not have.
    for (int i = 0, nextMove = 0, contour = 0; i < count; ++i) {
        // nextMove is the index of the next contour's first point; the other points are passed
        // over.
        if (nextMove != i) continue;
        if (!(flags[i] & 1)) {
            if (i + 1 >= count) return false;
            // When the point after an off-curve start is on the curve, the loop steps over it.
            if (flags[i + 1] & 1) ++i;
        }
        // More contour starts than contours is refused.
        if (contour >= contours) return false;
        nextMove = 1 + font.u16(ends + 2LL * contour++);
    }
    box.add(0, 0);
    for (int i = 0; i < count; ++i) box.add(xs[i], ys[i]);
    return true;
}

bool GlyphOutlines::compoundOutline(const FontBytes::Range& where, int depth, Box& box,
                                    long long& points) const {
    // Component records start after the 10-byte glyph header.
    long long at = where.begin + 10;
    for (bool more = true; more;) {
        if (!where.holds(at, 4)) return false;
        const int flags = font.u16(at), component = font.u16(at + 2);
        at += 4;
        if (!(flags & 2)) return false;  // placed by matching points: not supported
        float matrix[6] = {1, 0, 0, 1, 0, 0};
        // Flag bit 1 selects 16-bit offsets; otherwise they are signed bytes.
        if (flags & 1) {
            if (!where.holds(at, 4)) return false;
            matrix[4] = font.s16(at), matrix[5] = font.s16(at + 2);
            at += 4;
        } else {
            if (!where.holds(at, 2)) return false;
            matrix[4] = font.s8(at), matrix[5] = font.s8(at + 1);
            at += 2;
        }
        // Scales are 2.14 fixed point, so 8192 / 16384 = 0.5. Bit 8 gives one scale, bit 64
        // separate x and y scales, bit 128 a full 2 x 2 matrix.
        if (flags & 8) {
            if (!where.holds(at, 2)) return false;
            matrix[0] = matrix[3] = font.s16(at) / 16384.0f;
            at += 2;
        } else if (flags & 64) {
            if (!where.holds(at, 4)) return false;
            matrix[0] = font.s16(at) / 16384.0f, matrix[3] = font.s16(at + 2) / 16384.0f;
            at += 4;
        } else if (flags & 128) {
            if (!where.holds(at, 8)) return false;
            for (int k = 0; k < 4; ++k) matrix[k] = font.s16(at + 2 * k) / 16384.0f;
            at += 8;
        }
        Box part;
        // The component is boxed in its own coordinates and placed into this glyph's box
        // afterwards.
        if (!outline(component, depth + 1, part, points)) return false;
        if (!part.empty && !place(part, matrix, box)) return false;
        // Flag bit 32 means another component follows.
        more = flags & 32;
    }
    return true;
}

bool GlyphOutlines::place(const Box& part, const float matrix[6], Box& box) {
    // m and n are the lengths of the matrix's columns and scale the placed point again: a uniform
    // 0.5 gives m = n = 0.5, so x = 100 becomes 0.5 * (0.5 * 100) = 25.
    const float m = static_cast<float>(std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1]));
    const float n = static_cast<float>(std::sqrt(matrix[2] * matrix[2] + matrix[3] * matrix[3]));
    for (float x : {part.minX, part.maxX})
        for (float y : {part.minY, part.maxY}) {
            const float px = m * (matrix[0] * x + matrix[2] * y + matrix[4]);
            const float py = n * (matrix[1] * x + matrix[3] * y + matrix[5]);
            // Written as a negated test so that a NaN is refused too.
            if (!(std::fabs(px) <= SHRT_MAX && std::fabs(py) <= SHRT_MAX)) return false;
            box.add(static_cast<int16_t>(px), static_cast<int16_t>(py));
        }
    return true;
}
