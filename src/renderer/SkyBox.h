#pragma once

#include <cstdint>
#include <string>

#include "util/DataFolder.h"

struct GLProgram;

// Decodes one face of the clear sky into the sky box `cm`; the assertion names the face
// ("cm.top != NULL") and the scene that loads it. Needs stb_image.h and util/Assert.h.
// Every face is uploaded at the one size kept in `cm`, and a cube map's faces are square:
// a face of any other size would be read past its end.
#define LOAD_SKY_FACE(cm, face)                                                    \
    do {                                                                           \
        int width, height, channels;                                               \
        const std::string file = DataFolder::path("data/clear-sky/" #face ".png"); \
        cm.face = stbi_load(file.c_str(), &width, &height, &channels, 4);          \
        ASSERT(cm.face != NULL);                                                   \
        ASSERT(width == height);                                                   \
        ASSERT(cm.width == 0 || cm.width == static_cast<uint32_t>(width));         \
        cm.width = width;                                                          \
        cm.height = height;                                                        \
        cm.channels = channels;                                                    \
    } while (0)

// All six faces, in the order their assertions are checked.
#define LOAD_CLEAR_SKY(cm)         \
    do {                           \
        LOAD_SKY_FACE(cm, top);    \
        LOAD_SKY_FACE(cm, bottom); \
        LOAD_SKY_FACE(cm, left);   \
        LOAD_SKY_FACE(cm, right);  \
        LOAD_SKY_FACE(cm, front);  \
        LOAD_SKY_FACE(cm, back);   \
    } while (0)

// A cube-map sky drawn behind everything. Scenes decode the six faces (RGBA, one shared
// size) into the face fields, then call init().
struct SkyBox {
    struct Face {
        uint32_t target;
        unsigned char* pixels;
    };

    uint32_t width = 0, height = 0;
    uint32_t channels = 0;  // as the decoder reported for the last face loaded
    unsigned char* left = nullptr;
    unsigned char* front = nullptr;
    unsigned char* right = nullptr;
    unsigned char* back = nullptr;
    unsigned char* top = nullptr;
    unsigned char* bottom = nullptr;
    Face faces[6] = {};
    uint32_t cubeTexture = 0;
    GLProgram* program = nullptr;
    uint8_t slot = 0;
    float brightness = 1;
    int32_t mu_brightness = -1;

    // Uploads the cube map (+x right, -x left, +y top, -y bottom, +z back, -z front) and
    // builds the sky program.
    void init();
};

// Builds the sky's program, reserves its cube-map slot and looks up mu_brightness.
void createSkyProgram(SkyBox* sky);
