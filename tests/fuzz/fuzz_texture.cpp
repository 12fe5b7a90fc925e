// A picture decoded for a texture, as loadTexture does before the upload.

#include "FuzzInput.h"
#include "gl/MaterialFactory.h"
#include "image/ImageData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzOne([&] {
        const std::string path = scratchPath("picture.png");
        writeFile(path, data, size);
        const ImageData picture = loadPicture(path.c_str());
        readAll(picture.data(), static_cast<size_t>(picture.width) * picture.height * 4);
        checkTexturePicture(path.c_str(), picture);
    });
}
