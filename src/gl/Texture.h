#pragma once

#include <cstdint>
#include <string>

// One GL 2D texture with the pixels it was made from (kept for the run) and the sampler
// slot s_texture<slot> of the program that samples it.
struct Texture {
    // Asserts a non-null name and data, a positive size and a non-zero GL name.
    Texture(const char* fileName, unsigned char* data, int32_t width, int32_t height,
            uint32_t textureId);

    std::string textureFileName;  // the file it was loaded from, or a label
    unsigned char* textureData;
    int32_t textureWidth;
    int32_t textureHeight;
    uint32_t textureId;
    uint8_t slot = 0;
};
