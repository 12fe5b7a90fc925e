#pragma once

// Whether stb_truetype can open the font at `offset` in the file and lay out and
// rasterise every character a text can hold (codes 1 to 255) at `pixelHeight` without
// reading outside the file or overflowing. The library trusts every offset, count and
// coordinate in the file, so a corrupt font is checked here first:
// - the table directory and the tables the library reads lie within the file, each long
//   enough for the fields read from it, and the outlines are TrueType ones;
// - the character map's lookup of each code stays within its table, in a format the
//   library knows;
// - each glyph those codes reach, and each glyph a compound one draws, lies within the
//   glyph table, its points and flags are all there, compounds nest at most a few deep
//   and their placed points stay within 16-bit coordinates;
// - the glyph bitmaps stay within a sane size at that height;
// - the horizontal metrics and the kerning pairs the library looks up are all there.
bool fontIsUsable(const unsigned char* data, long long size, int offset, int pixelHeight);
