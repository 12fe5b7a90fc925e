/*
 * Checks the kerning data that TTF::advance makes the library read: GPOS when present, otherwise
 * kern, otherwise nothing. Each function returns true for layouts the library skips and false only
 * when a read it would make falls outside the table. In GPOS only pair-adjustment lookups are
 * walked. Each subtable's coverage decides how many pair-set offsets are read.
 */
#include "text/fontcheck/Kerning.h"

#include <algorithm>

#include "text/fontcheck/TableDirectory.h"

bool Kerning::there(const TableDirectory& tables) const {
    // When GPOS is present, any kern table is not looked at.
    if (tables.has("GPOS")) return pairPositionsThere(tables["GPOS"]);
    if (!tables.has("kern")) return true;
    return kernTableThere(tables["kern"]);
}

bool Kerning::kernTableThere(const FontBytes::Range& kern) const {
    if (!kern.holds(kern.begin, 4)) return false;
    // The second header word counts subtables; with none, nothing more is read.
    if (font.u16(kern.begin + 2) < 1) return true;
    if (!kern.holds(kern.begin, 12)) return false;
    // Only a first subtable whose coverage word is 1 is read. Its pairs are 6 bytes each, from 18
    // bytes into the table, counted at offset 10.
    if (font.u16(kern.begin + 8) != 1) return true;
    return kern.holds(kern.begin + 18, 6LL * font.u16(kern.begin + 10));
}

bool Kerning::pairPositionsThere(const FontBytes::Range& gpos) const {
    if (!gpos.holds(gpos.begin, 4)) return false;
    // Only version 1.0 is read.
    if (font.u16(gpos.begin) != 1 || font.u16(gpos.begin + 2) != 0) return true;
    if (!gpos.holds(gpos.begin, 10)) return false;
    // The lookup list's offset is at 8 and is counted from the start of GPOS.
    const long long list = gpos.begin + font.u16(gpos.begin + 8);
    if (!gpos.holds(list, 2)) return false;
    for (int i = 0, lookups = font.u16(list); i < lookups; ++i) {
        if (!gpos.holds(list + 2 + 2 * i, 2)) return false;
        const long long lookup = list + font.u16(list + 2 + 2 * i);
        if (!gpos.holds(lookup, 6)) return false;
        // Only lookup type 2, pair adjustment, is read.
        if (font.u16(lookup) != 2) continue;
        for (int k = 0, subtables = font.u16(lookup + 4); k < subtables; ++k) {
            if (!gpos.holds(lookup + 6 + 2 * k, 2)) return false;
            if (!pairSubtableThere(gpos, lookup + font.u16(lookup + 6 + 2 * k))) return false;
        }
    }
    return true;
}

bool Kerning::pairSubtableThere(const FontBytes::Range& gpos, long long table) const {
    if (!gpos.holds(table, 4)) return false;
    long long lastIndex = -1;
    if (!coverageThere(gpos, table + font.u16(table + 2), lastIndex)) return false;
    if (lastIndex < 0) return true;  // no glyph is covered: nothing more is read
    const int format = font.u16(table);
    if (format != 1 && format != 2) return true;
    if (!gpos.holds(table, 8)) return false;
    // Only subtables with value formats 4 and 0, an x advance for the first glyph and nothing for
    // the second, are read.
    if (font.u16(table + 4) != 4 || font.u16(table + 6) != 0) return true;
    if (format == 1) {
        if (!gpos.holds(table, 10)) return false;
        const long long pairSets = font.u16(table + 8);
        // An offset is read for every covered index, but a pair set's 4-byte records are checked
        // only for indices below the pair-set count.
        for (long long index = 0; index <= lastIndex; ++index) {
            if (!gpos.holds(table + 10 + 2 * index, 2)) return false;
            const long long pairs = table + font.u16(table + 10 + 2 * index);
            if (!gpos.holds(pairs, 2)) return false;
            if (index < pairSets && !gpos.holds(pairs + 2, 4LL * font.u16(pairs))) return false;
        }
        return true;
    }
    if (!gpos.holds(table, 16)) return false;
    // Two class definitions sit at offsets 8 and 10, and the class counts at 12 and 14. Records of
    // 2 bytes follow at 16: 3 by 4 classes need 24 bytes.
    return classesThere(gpos, table + font.u16(table + 8)) &&
           classesThere(gpos, table + font.u16(table + 10)) &&
           gpos.holds(table + 16, 2LL * font.u16(table + 12) * font.u16(table + 14));
}

bool Kerning::coverageThere(const FontBytes::Range& gpos, long long coverage,
                            long long& lastIndex) const {
    if (!gpos.holds(coverage, 2)) return false;
    const int format = font.u16(coverage);
    if (format != 1 && format != 2) return true;
    if (!gpos.holds(coverage, 4)) return false;
    const int count = font.u16(coverage + 2);
    if (format == 1) {
        // A glyph list of count entries ends at index count - 1, which is -1 when the list is
        // empty.
        lastIndex = count - 1;
        return gpos.holds(coverage + 4, 2LL * count);
    }
    if (!gpos.holds(coverage + 4, 6LL * count)) return false;
    for (int i = 0; i < count; ++i) {
        const long long range = coverage + 4 + 6 * i;
        // A range holds start, end and its first coverage index, so its last index is that index
        // plus end - start: glyphs 10 to 14 from index 3 end at 7. Reversed ranges are skipped.
        if (font.u16(range + 2) >= font.u16(range))
            lastIndex = std::max(lastIndex, static_cast<long long>(font.u16(range + 4)) +
                                                font.u16(range + 2) - font.u16(range));
    }
    return true;
}

bool Kerning::classesThere(const FontBytes::Range& gpos, long long classes) const {
    if (!gpos.holds(classes, 2)) return false;
    switch (font.u16(classes)) {
        case 1:
            // Format 1 holds a start glyph and a count of 2-byte classes; format 2 holds a count
            // of 6-byte ranges.
            return gpos.holds(classes, 6) && gpos.holds(classes + 6, 2LL * font.u16(classes + 4));
        case 2:
            return gpos.holds(classes, 4) && gpos.holds(classes + 4, 6LL * font.u16(classes + 2));
        default: return true;
    }
}
