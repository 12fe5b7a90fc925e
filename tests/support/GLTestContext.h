#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Support for tests against the real GL driver (Mesa's llvmpipe), with no display server.
//
// One off-screen 3.2 core context (the demo's headless one: EGL, surfaceless) serves the
// whole test process; death tests run in a fresh process (the "threadsafe" death-test
// style), so they get their own context.

// Creates the context once; ends the process, saying why, when there is none to be had.
void ensureGLContext();

// Pixels read back from a framebuffer: RGBA, row 0 at the bottom as GL returns them.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* at(int x, int y) const { return rgba.data() + 4 * (y * width + x); }
    // Writes a PNG, top row first as a viewer expects.
    bool savePng(const std::string& path) const;
};

// With VELKARO_TEST_PICTURES set (to anything but 0), GL tests keep the pictures they look
// at as <build>/gl-test-output/<name> even when they pass; a failing test always keeps the
// last picture it read back. Says where each picture went.
void keepPicture(const Image& image, const std::string& name);

// Reads the bound read framebuffer's lower-left width x height pixels.
Image readPixels(int width, int height);

// Writes rows top first; `channels` 1..4.
bool writePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels);

struct Rgba {
    int r, g, b, a;
};

// A colour texture (RGBA8) with a 24-bit depth buffer, complete and bound, viewport set.
struct OffscreenTarget {
    uint32_t framebuffer = 0;
    uint32_t colourTexture = 0;
    uint32_t depthBuffer = 0;
    int width = 0, height = 0;
};
OffscreenTarget createOffscreenTarget(int width, int height);

// An attach callback for Renderer::createFramebuffer: an RGBA8 colour texture of the given
// size (its name stored in *colourTexture when given) and a 24-bit depth renderbuffer.
std::function<void()> colourAndDepthAttachment(int width, int height,
                                               uint32_t* colourTexture = nullptr);

// Fixture for GL tests: a current context and no pending GL
// error at the start; at the end, no GL error may be pending, and when the test failed
// the last image it read back is saved as <build>/gl-test-output/<Suite>.<Test>.png.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Reads the bound read framebuffer's lower-left width x height pixels and remembers
    // them for the failure picture.
    Image readBack(int width, int height);

    // The default pixel tolerance. A colour computed in floats comes back through the 8-bit
    // framebuffer rounded to the nearest level, and llvmpipe interpolates even a constant
    // vertex colour across a triangle with a rounding error of its own: at most a level
    // each. 3 leaves one level of margin and still fails any wrong blend or lighting term.
    static constexpr int levelRounding = 3;

    // Checks one pixel against an expected colour, each channel within `tolerance`.
    ::testing::AssertionResult pixelNear(const Image& image, int x, int y, Rgba expected,
                                         int tolerance = levelRounding);

private:
    Image lastImage;
};

// The project's TrueType test font (a Debian font until the demo's own font exists).
extern const char* const testFontPath;
