#pragma once

struct GlyphAtlas;

// Rasterises the printable ASCII characters of the font at `fontPath` (fatal when missing),
// `pixelHeight` pixels high, into `atlas`.
void rasteriseGlyphAtlas(const char* fontPath, int pixelHeight, GlyphAtlas& atlas);
