// A cloud field from its layer images: each layer decoded, checked and sampled, then the
// particles built into one object. The input holds the layers in order.

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "object/Object.h"
#include "scene/clouds/CloudField.h"
#include "util/DataFolder.h"

namespace {

// More layers than this many cannot fit one object (1820 particles, 600 per layer).
constexpr size_t maxLayers = 5;

std::string layerPath(size_t layer) {
    return scratchPath("clouds/1/layer" + std::to_string(layer) + ".png");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Object cube = CloudField::particleCube(1);
    static const std::string format = scratchPath("clouds/%d/layer%d.png");
    mkdir(scratchPath("clouds").c_str(), 0755);
    mkdir(scratchPath("clouds/1").c_str(), 0755);
    const std::vector<std::string> layers = splitFiles(data, size, maxLayers);
    for (size_t i = 0; i < maxLayers; ++i) {
        if (i < layers.size())
            writeFile(layerPath(i + 1), reinterpret_cast<const uint8_t*>(layers[i].data()),
                      layers[i].size());
        else
            std::remove(layerPath(i + 1).c_str());
    }
    return fuzzOne(
        [&] { CloudField::build(CloudField::load(1, DataFolder(), format.c_str()), cube, 1); });
}
