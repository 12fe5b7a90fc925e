// The bridge's mesh file: imported, converted to a 16-bit object and strung into the
// edge point cloud at the finer of the two spacings.

#include "FuzzInput.h"
#include "object/Object.h"
#include "scene/GeomShaderTestScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzOne([&] {
        const std::string path = scratchPath("mesh.obj");
        writeFile(path, data, size);
        createBridgeCloud(path.c_str(), 0.05f, 1);
    });
}
