/*
 * Sets up the renderer's frame: a drawn framebuffer, multisampled when the driver allows, and in
 * that case a single-sampled copy that resolve fills by a blit. Every read and display goes
 * through the resolved framebuffer, which is the drawn one itself when there are no samples. The
 * constructor checks the size and sample limits before allocating, and picture turns the GL
 * readback into top-first RGB.
 */
#include "renderer/FrameTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "image/ImageData.h"
#include "util/Assert.h"
#include "util/Log.h"

namespace {

// Makes `buffers` a complete framebuffer of RGBA8 colour, with 24-bit depth when `depth`,
// each a renderbuffer of `samples` samples per pixel (0: one). It stays bound.
void createFramebuffer(FrameTarget::Buffers& buffers, int width, int height, int samples,
                       bool depth) {
    buffers.framebuffer = FramebufferHandle::generate();
    glBindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer.get());
    const GLenum formats[2] = {GL_RGBA8, GL_DEPTH_COMPONENT24};
    const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    RenderbufferHandle* renderbuffers[2] = {&buffers.colour, &buffers.depth};
    // When `depth` is false only the colour renderbuffer is made, and buffers.depth stays empty.
    for (int i = 0; i < (depth ? 2 : 1); ++i) {
        *renderbuffers[i] = RenderbufferHandle::generate();
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[i]->get());
        // Storage with 0 samples is an ordinary single-sampled renderbuffer.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, formats[i], width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachments[i], GL_RENDERBUFFER,
                                  renderbuffers[i]->get());
    }
    ASSERT(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE);
}

}  // namespace

FrameTarget::FrameTarget(int width, int height, int samples) : width(width), height(height) {
    // The scenes' projected pictures are textures of the frame's size: both limits hold.
    GLint largest = 0, largestTexture = 0, most = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    // The frame must fit both a renderbuffer and a texture, so the smaller limit applies.
    largest = std::min(largest, largestTexture);
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    if (width > largest || height > largest)
        LOG_FATAL("A %dx%d frame is larger than this driver draws: at most %d pixels a side", width,
                  height, largest);
    if (samples > most) {
        LOG_WARN("%d samples per pixel asked for; the driver offers at most %d, which it gets",
                 samples, most);
        // Clamping keeps glRenderbufferStorageMultisample from rejecting a count above
        // GL_MAX_SAMPLES.
        samples = most;
    }
    createFramebuffer(drawnBuffers, width, height, samples, true);
    drawn = drawnBuffers.framebuffer.get();
    // A driver may round a count up (llvmpipe makes 2 into 4): the frame has what it made.
    GLint made = 0;
    // The drawn framebuffer is still bound from createFramebuffer, so GL_SAMPLES reports its
    // count. The query must come before the resolved framebuffer is made and bound.
    glGetIntegerv(GL_SAMPLES, &made);
    this->samples = made;
    if (made > 0) createFramebuffer(resolvedBuffers, width, height, 0, false);
    resolved = made > 0 ? resolvedBuffers.framebuffer.get() : drawn;
}

void FrameTarget::resolve() {
    if (resolved != drawn) {
        // Colour only, since the resolved copy has no depth.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
}

void FrameTarget::read(uint8_t* rgba) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);  // rows of RGBA bytes: always a multiple of 4
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

ImageData FrameTarget::picture() const {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    read(rgba.data());
    ImageData image;
    image.width = width;
    image.height = height;
    image.channels = image.fileChannels = 3;
    image.pixels.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // GL rows come bottom first, so output row y reads source row height - 1 - y; with height
        // 480, row 0 comes from row 479.
        const uint8_t* from = &rgba[static_cast<size_t>(height - 1 - y) * width * 4];
        uint8_t* to = &image.pixels[static_cast<size_t>(y) * width * 3];
        // Copies each pixel's first three bytes, dropping alpha.
        for (int x = 0; x < width; ++x) std::copy_n(from + 4 * x, 3, to + 3 * x);
    }
    return image;
}

void FrameTarget::show() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}
