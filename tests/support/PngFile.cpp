#include "support/PngFile.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

bool writePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
              bool bottomRowFirst) {
    const int stride = channels * width;
    // A negative stride walks the rows from the last one up.
    const uint8_t* first = bottomRowFirst ? pixels + stride * (height - 1) : pixels;
    return stbi_write_png(path.c_str(), width, height, channels, first,
                          bottomRowFirst ? -stride : stride) != 0;
}
