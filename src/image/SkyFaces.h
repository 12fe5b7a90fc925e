#pragma once

#include "image/ImageData.h"

// The six faces of a cube-map sky as RGBA pictures of one square size, before any GL
// texture is made from them.
struct SkyFaces {
    ImageData top, bottom, left, right, front, back;

    int size() const { return top.width; }
};

// Decodes <folder>/top.png, bottom, left, right, front and back, in that order. A face that
// does not decode, is not square or differs in size from the faces before it stops the
// program with an assertion naming it ("cm.top != NULL", "width == height",
// "cm.width == 0 || cm.width == static_cast<uint32_t>(width)"), after an ERROR line
// naming its file: a cube map's faces are uploaded at one size, and a face of another
// size would be read past its end.
SkyFaces loadSkyFaces(const char* folder);
