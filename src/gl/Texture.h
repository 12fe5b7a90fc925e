#pragma once

#include <cstdint>
#include <string>

// One GL 2D texture and the sampler slot s_texture<slot> of the program that samples it.
// It is made from an ImageData (createTexture) and keeps none of its pixels. The GL texture
// lives as long as the context: the demo deletes no GL object.
struct Texture {
    std::string textureFileName;  // the file it was loaded from, or a label
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    uint32_t textureId = 0;
    uint8_t slot = 0;
};
