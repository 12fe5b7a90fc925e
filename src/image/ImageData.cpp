/*
 * Decodes picture files into ImageData that owns its pixels, copying them out of the decoder's
 * buffer, which is freed on every path.
 */
#include "image/ImageData.h"

#include <stb_image.h>

#include <memory>
#include <string>

#include "util/Log.h"

ImageData loadImage(const char* path, int channels) {
    ImageData image;
    const std::unique_ptr<unsigned char, void (*)(void*)> decoded(
        stbi_load(path, &image.width, &image.height, &image.fileChannels, channels),
        stbi_image_free);
    if (decoded == nullptr) {
        LOG_ERROR("Cannot decode %s: %s", path, stbi_failure_reason());
        return ImageData();
    }
    image.channels = channels;
    // Multiplies as size_t: a 256x256 RGBA picture is 262144 bytes.
    const size_t size = static_cast<size_t>(image.width) * image.height * channels;
    image.pixels.assign(decoded.get(), decoded.get() + size);
    return image;
}

ImageData loadPicture(const char* path) {
    ImageData image = loadImage(path, 4);
    if (image.data() == nullptr) LOG_FATAL("Failed to load %s", path);
    LOG_INFO("Loaded %s: %dx%dx%d", path, image.width, image.height, image.fileChannels);
    return image;
}
