#pragma once

#include <map>
#include <string>

#include "text/fontcheck/FontBytes.h"

// The font's table directory: where each table lies, by its tag. The first table of each tag
// counts, as for the library.
class TableDirectory {
public:
    // False when the directory at `offset`, or a table it lists, runs past the file.
    bool read(const FontBytes& font, long long offset);

    bool has(const char* tag) const { return tables.count(tag) != 0; }
    // The table's bytes; an empty range when there is none.
    FontBytes::Range operator[](const char* tag) const;

private:
    std::map<std::string, FontBytes::Range> tables;
};
