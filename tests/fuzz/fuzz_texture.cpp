// A picture decoded for a texture, as loadTexture does before the upload.

#include <utility>

#include "FuzzInput.h"
#include "gl/MaterialFactory.h"
#include "image/ImageData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzOne([&] {
        const std::string path = scratchPath("picture.png");
        writeFile(path, data, size);
        ImageData picture = loadPicture(path.c_str());
        readAll(picture.data(), static_cast<size_t>(picture.width) * picture.height * 4);
        // The texture waits for its upload, which is not fuzzed, with the picture checked.
        createTexture(path.c_str(), std::move(picture));
    });
}
