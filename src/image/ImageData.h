#pragma once

#include <vector>

// A decoded picture in memory: 8-bit channels, rows top first, nothing to do with GL. The
// GL objects made from one (textures, the sky's cube map) keep none of its pixels.
struct ImageData {
    int width = 0;
    int height = 0;
    int channels = 0;      // per pixel in `pixels`, as asked of the decoder
    int fileChannels = 0;  // the file's own channel count, as the decoder reported it
    std::vector<unsigned char> pixels;

    // The pixels, or null when the picture did not decode.
    const unsigned char* data() const { return pixels.empty() ? nullptr : pixels.data(); }
};

// Decodes a PNG file with `channels` channels per pixel whatever the file holds; an empty
// ImageData, after an ERROR line naming the file and the decoder's reason, when it cannot.
ImageData loadImage(const char* path, int channels);

// The picture as the bytes of a PNG file (8-bit channels, 1 to 4 of them).
std::vector<unsigned char> encodePng(const ImageData& image);

// A picture for a texture: RGBA, its size and channel count logged. A file that does not
// decode ends the program ("Failed to load <path>").
ImageData loadPicture(const char* path);
