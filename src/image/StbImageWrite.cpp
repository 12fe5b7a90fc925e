// The one place the demo and its tests compile the PNG encoder, for encodePng; its functions
// stay inside this file.
#include <vector>

#include "image/ImageData.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

std::vector<unsigned char> encodePng(const ImageData& image) {
    std::vector<unsigned char> bytes;
    stbi_write_png_to_func(appendBytes, &bytes, image.width, image.height, image.channels,
                           image.pixels.data(), image.width * image.channels);
    return bytes;
}
