/*
 * Stores an image as tightly packed bytes, converts clamped floats to bytes, mirrors rows in place
 * and writes PNG files through stb_image_write.
 */
#include "Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

Image::Image(int width, int height, int channels)
    : width(width),
      height(height),
      channels(channels),
      data(static_cast<size_t>(width) * height * channels, 0) {}

uint8_t toByte(float v) {
    // A value of 0.5 gives 127.5, which lround rounds away from zero to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void Image::set(int x, int y, const float* values) {
    uint8_t* p = pixel(x, y);
    for (int c = 0; c < channels; ++c) p[c] = toByte(values[c]);
}

void Image::flipHorizontally() {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            std::swap_ranges(pixel(x, y), pixel(x, y) + channels, pixel(width - 1 - x, y));
}

bool Image::writePng(const std::string& dir, const std::string& relativePath) const {
    const std::filesystem::path path = std::filesystem::path(dir) / relativePath;
    std::error_code error;
    // The error_code overload keeps a failure here from throwing, so stbi_write_png is the call
    // that reports it.
    std::filesystem::create_directories(path.parent_path(), error);
    if (!stbi_write_png(path.c_str(), width, height, channels, data.data(), width * channels)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return false;
    }
    return true;
}
