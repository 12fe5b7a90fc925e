#include "image/SkyFaces.h"

#include <string>

#include "util/Assert.h"
#include "util/Log.h"

namespace {

// The checks keep the wording of the sky box they were written for, which people and
// scripts match: the face as a field of `cm`, the sizes as the decoder's.
void loadFace(const std::string& folder, const char* name, int sharedWidth, ImageData& face) {
    const std::string path = folder + "/" + name + ".png";
    face = loadImage(path.c_str(), 4);
    const int width = face.width, height = face.height;
    if (face.data() != nullptr && width != height)
        LOG_ERROR("The sky face %s is %dx%d: a face must be square", path.c_str(), width, height);
    else if (face.data() != nullptr && sharedWidth != 0 && width != sharedWidth)
        LOG_ERROR("The sky face %s is %dx%d: the faces before it are %dx%d", path.c_str(), width,
                  height, sharedWidth, sharedWidth);
    const std::string decoded = std::string("cm.") + name + " != NULL";
    ASSERT_AS(decoded.c_str(), face.data() != nullptr);
    ASSERT(width == height);
    ASSERT_AS("cm.width == 0 || cm.width == static_cast<uint32_t>(width)",
              sharedWidth == 0 || sharedWidth == width);
}

}  // namespace

SkyFaces loadSkyFaces(const char* folder) {
    SkyFaces cm;
    loadFace(folder, "top", 0, cm.top);
    loadFace(folder, "bottom", cm.size(), cm.bottom);
    loadFace(folder, "left", cm.size(), cm.left);
    loadFace(folder, "right", cm.size(), cm.right);
    loadFace(folder, "front", cm.size(), cm.front);
    loadFace(folder, "back", cm.size(), cm.back);
    return cm;
}
