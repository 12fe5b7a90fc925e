#pragma once

#include <cstdint>
#include <vector>

#include "gl/GLHandle.h"
#include "renderer/GlyphAtlas.h"

class FrameTarget;
class MaterialRegistry;
struct GLProgram;

// Lines of text drawn over a resolved frame, for the window only (the studio's overlay, a
// shader's error): light letters on a dark band, from a glyph atlas uploaded once. It
// leaves the renderer's GL state as it was.
class OverlayText {
public:
    // Builds its program into `registry` (whose data folder holds the shader files).
    OverlayText(const GlyphAtlas& atlas, MaterialRegistry& registry);
    ~OverlayText();
    OverlayText(const OverlayText&) = delete;
    OverlayText& operator=(const OverlayText&) = delete;

    // Draws `text` ('\n' between lines; lines wider than the frame wrap) from the top-left
    // corner of `frame`'s resolved picture, `firstLine` lines down, with `colour` (RGBA).
    // Returns the line after the last one drawn.
    int draw(const FrameTarget& frame, const char* text, const float colour[4], int firstLine = 0);

private:
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const float colour[4], int width, int height);

    GlyphAtlas atlas;  // its picture emptied once uploaded
    GLProgram* program = nullptr;
    TextureHandle texture;
    VertexArrayHandle vertexArray;
    BufferHandle buffer;
    std::vector<float> vertices;  // kept from frame to frame, so drawing allocates nothing
};
