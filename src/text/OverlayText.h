#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct GLProgram;
struct TTF;

// Lines of text drawn over a finished frame (the studio's overlay, a shader's error): light
// letters on a dark band, from an atlas of the printable ASCII characters rasterised once.
// It draws straight into the bound framebuffer and leaves the renderer's state as it was.
class OverlayText {
public:
    // Letters `pixelHeight` pixels high, from the font at `fontPath` (fatal when missing).
    OverlayText(const char* fontPath, int pixelHeight);
    ~OverlayText();
    OverlayText(const OverlayText&) = delete;
    OverlayText& operator=(const OverlayText&) = delete;

    // Draws `text` ('\n' between lines; lines wider than the frame wrap) from the top-left
    // corner of the bound framebuffer, `width` x `height` pixels, with `colour` (RGBA).
    // `firstLine` counts lines already drawn above.
    void draw(const char* text, int width, int height, const float colour[4], int firstLine = 0);

private:
    struct Glyph {
        float u0, v0, u1, v1;  // in the atlas
        int xoff, yoff, width, height, advance;
    };
    static constexpr int firstCode = 32, lastCode = 126;

    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const float colour[4], int width, int height);

    int lineHeight = 0, ascent = 0;
    Glyph glyphs[lastCode - firstCode + 1];
    float solid[2] = {};  // a fully covered texel of the atlas, for the band
    GLProgram* program = nullptr;
    uint32_t atlas = 0, vertexArray = 0, buffer = 0;
    std::vector<float> vertices;  // kept from frame to frame, so drawing allocates nothing
};
