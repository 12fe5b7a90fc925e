/*
 * Copies the caller's rows into an ImageData, reversing their order when asked, encodes it with
 * encodePng and writes the bytes to path.
 */
#include "support/PngFile.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "image/ImageData.h"

bool writePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
              bool bottomRowFirst) {
    const size_t stride = static_cast<size_t>(channels) * width;
    ImageData image;
    image.width = width;
    image.height = height;
    image.channels = image.fileChannels = channels;
    image.pixels.resize(stride * height);
    for (int y = 0; y < height; ++y) {
        // With bottomRowFirst and a height of 4, output row 0 takes source row 3 and output row 3
        // takes source row 0.
        const int from = bottomRowFirst ? height - 1 - y : y;
        std::copy_n(pixels + stride * from, stride, image.pixels.begin() + stride * y);
    }
    const std::vector<unsigned char> bytes = encodePng(image);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Returns false when the encoder produced no bytes or the file could not be opened or written.
    return !bytes.empty() && static_cast<bool>(file);
}
