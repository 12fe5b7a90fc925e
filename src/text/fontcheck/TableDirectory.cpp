/*
 * Reads the table directory into a map from four-character tag to byte range, which operator[] and
 * has then search. A read that fails partway keeps the records it stored before the failing one.
 */
#include "text/fontcheck/TableDirectory.h"

bool TableDirectory::read(const FontBytes& font, long long offset) {
    if (!font.file.holds(offset, 12)) return false;
    const long long count = font.u16(offset + 4);
    if (!font.file.holds(offset + 12, 16 * count)) return false;
    for (long long i = 0; i < count; ++i) {
        const long long record = offset + 12 + 16 * i;
        const FontBytes::Range table{
            font.u32(record + 8),
            static_cast<long long>(font.u32(record + 8)) + font.u32(record + 12)};
        if (table.end > font.file.end) return false;
        // emplace leaves an existing tag alone, so a repeated tag keeps its first record.
        tables.emplace(std::string(font.tag(record), 4), table);
    }
    return true;
}

FontBytes::Range TableDirectory::operator[](const char* tag) const {
    const auto found = tables.find(tag);
    return found != tables.end() ? found->second : FontBytes::Range{};
}
