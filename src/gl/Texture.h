#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct ImageData;

// What a texture shows outside its picture: the picture repeated (GL's default), or a
// transparent border.
enum class TextureEdge { repeat, transparentBorder };

// One 2D texture of a material and the sampler slot s_texture<slot> of the program that
// samples it. It is made from a picture in memory, which it holds only until the material
// registry uploads it (MaterialRegistry::build); the registry owns the GL texture from then
// on and keeps none of the pixels.
struct Texture {
    std::string textureFileName;  // the file it was loaded from, or a label
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    uint32_t textureId = 0;  // the GL texture; 0 until uploaded
    uint8_t slot = 0;
    TextureEdge edge = TextureEdge::repeat;
    bool quiet = false;  // uploaded without a log line (the glyphs, which are many)
    std::shared_ptr<const ImageData> picture;  // until uploaded
};
