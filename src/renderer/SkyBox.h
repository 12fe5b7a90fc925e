#pragma once

#include <cstdint>

class MaterialRegistry;
struct GLProgram;
struct SkyFaces;

// A cube-map sky drawn behind everything: the GL cube map made from six faces (which it
// does not keep) and the program that draws it, with the sampler slot and the location of
// its brightness uniform, both kept by a material registry. How bright it shows is the
// scene's (SceneView::skyBrightness).
struct SkyBox {
    uint32_t cubeTexture = 0;
    GLProgram* program = nullptr;
    uint8_t slot = 0;
    int32_t mu_brightness = -1;
};

// Uploads the faces as a cube map (+x right, -x left, +y top, -y bottom, +z back, -z front)
// and builds the sky program, both kept by `registry`. Needs the GL context.
SkyBox createSkyBox(MaterialRegistry& registry, const SkyFaces& faces);

// Loads the six faces of data/clear-sky in the registry's data folder (image/SkyFaces.h),
// logs INFO "Loaded <name> cube map: WxHxC" (the face size and the channel count of the
// files) as coming from `file`, the source of the scene that asked, and makes the sky from
// them.
SkyBox loadSkyBox(MaterialRegistry& registry, const char* name, const char* file);

// Builds the sky's program, reserves its cube-map slot and looks up mu_brightness.
void createSkyProgram(MaterialRegistry& registry, SkyBox& sky);
