#pragma once

#include <cstdint>

#include "gl/GLHandle.h"

struct ImageData;

// The frame the renderer draws into: width x height pixels in a framebuffer of its own,
// with `samples` samples per pixel, resolved once per frame into a single-sampled copy.
// The resolved frame is the one picture of the frame there is: the capture reads it and
// the window shows it, so that a window and an off-screen context give the same frames.
// Without multisampling the frame is drawn single-sampled and needs no resolve. It owns its
// framebuffers and renderbuffers.
class FrameTarget {
public:
    // Multisampling asks the driver for `samples` (0, 2, 4 or 8); a driver that offers
    // fewer gets its most, with a warning, and one that rounds up draws with what it gave.
    FrameTarget(int width, int height, int samples);

    // The GL framebuffer that a frame is drawn into.
    uint32_t drawFramebuffer() const { return drawn; }
    // The GL framebuffer that holds the resolved frame.
    uint32_t resolvedFramebuffer() const { return resolved; }
    // Copies the frame just drawn into the single-sampled frame, averaging each pixel's
    // samples, and leaves the resolved frame bound for reading.
    void resolve();
    // The resolved frame as RGBA bytes, 4 * width * height of them, bottom row first.
    void read(uint8_t* rgba) const;
    // The resolved frame as a picture: RGB, rows top first.
    ImageData picture() const;
    // Copies the resolved frame into the window's framebuffer (GL framebuffer 0), whose
    // own multisampling is off: it shows the frame, it does not draw it.
    void show() const;

    const int width, height;
    int samples = 0;  // per pixel, as the driver made them (0: one)

    // A framebuffer and the renderbuffers it draws into (no depth for the resolved copy).
    struct Buffers {
        FramebufferHandle framebuffer;
        RenderbufferHandle colour, depth;
    };

private:
    Buffers drawnBuffers;
    Buffers resolvedBuffers;  // empty without multisampling
    uint32_t drawn = 0;       // the framebuffer drawn into
    uint32_t resolved = 0;    // its single-sampled copy, or `drawn` itself without multisampling
};
