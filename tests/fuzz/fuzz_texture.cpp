// A picture decoded for a texture, as loadTexture does before the upload.

#include <stb_image.h>

#include "FuzzInput.h"
#include "gl/MaterialFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzOne([&] {
        const std::string path = scratchPath("picture.png");
        writeFile(path, data, size);
        int width = 0, height = 0;
        unsigned char* pixels = decodeTexture(path.c_str(), width, height);
        readAll(pixels, static_cast<size_t>(width) * height * 4);
        stbi_image_free(pixels);
    });
}
