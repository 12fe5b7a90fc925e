#pragma once

#include "text/fontcheck/FontBytes.h"

class TableDirectory;

// The kerning the library looks up between two glyphs: the pair adjustments of the GPOS
// table when there is one, else the kern table's first subtable.
class Kerning {
public:
    explicit Kerning(const FontBytes& font) : font(font) {}

    // Whether every pair the library may look up, whatever the glyphs, lies within its table.
    bool there(const TableDirectory& tables) const;

private:
    bool kernTableThere(const FontBytes::Range& kern) const;
    // Every pair adjustment subtable the library may search.
    bool pairPositionsThere(const FontBytes::Range& gpos) const;
    bool pairSubtableThere(const FontBytes::Range& gpos, long long table) const;
    // The highest coverage index the table can give, -1 when it covers nothing.
    bool coverageThere(const FontBytes::Range& gpos, long long coverage,
                       long long& lastIndex) const;
    bool classesThere(const FontBytes::Range& gpos, long long classes) const;

    const FontBytes& font;
};
