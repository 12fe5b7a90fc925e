#pragma once

#include <cstdint>

// A render target: its index in the renderer's table, its viewport and GL name
// (0 for the window's default framebuffer).
struct Framebuffer {
    uint8_t id = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    float aspect = 1;  // width / height; feeds the default projection
    uint32_t glFramebuffer = 0;
};
