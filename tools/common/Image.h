#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An 8-bit image of 1 to 4 interleaved channels, rows top first, as PNG files store it.
class Image {
public:
    Image(int width, int height, int channels);

    uint8_t* pixel(int x, int y) { return &data[(static_cast<size_t>(y) * width + x) * channels]; }
    const uint8_t* pixel(int x, int y) const {
        return &data[(static_cast<size_t>(y) * width + x) * channels];
    }

    // Stores floats (0..1, clamped, rounded) into the channels of one pixel.
    void set(int x, int y, const float* values);

    // Mirrors every row left to right.
    void flipHorizontally();

    // Writes `dir`/`relativePath` as PNG, creating missing directories; false on failure.
    bool writePng(const std::string& dir, const std::string& relativePath) const;

    int width, height, channels;
    std::vector<uint8_t> data;
};

// Float to byte with rounding, clamped to 0..255.
uint8_t toByte(float v);
