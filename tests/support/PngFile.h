#pragma once

#include <cstdint>
#include <string>

// Writes a PNG of `channels` (1 to 4) 8-bit channels per pixel, rows in memory top first,
// or bottom first as GL reads them back when `bottomRowFirst`. The one place the tests and
// the benchmarks write pictures, through the image layer's encoder.
bool writePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
              bool bottomRowFirst = false);
