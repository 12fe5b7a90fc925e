#include "renderer/FrameTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "util/Assert.h"
#include "util/Log.h"

namespace {

// A complete framebuffer of RGBA8 colour, with 24-bit depth when `depth`, each a
// renderbuffer of `samples` samples per pixel (0: one). Returns its name; it stays bound.
GLuint createFramebuffer(int width, int height, int samples, bool depth) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const GLenum formats[2] = {GL_RGBA8, GL_DEPTH_COMPONENT24};
    const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    for (int i = 0; i < (depth ? 2 : 1); ++i) {
        GLuint buffer = 0;
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, formats[i], width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachments[i], GL_RENDERBUFFER, buffer);
    }
    ASSERT(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE);
    return framebuffer;
}

}  // namespace

FrameTarget::FrameTarget(int width, int height, int samples) : width(width), height(height) {
    // The scenes' projected pictures are textures of the frame's size: both limits hold.
    GLint largest = 0, largestTexture = 0, most = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    largest = std::min(largest, largestTexture);
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    if (width > largest || height > largest)
        LOG_FATAL("A %dx%d frame is larger than this driver draws: at most %d pixels a side", width,
                  height, largest);
    if (samples > most) {
        LOG_WARN("%d samples per pixel asked for; the driver offers at most %d, which it gets",
                 samples, most);
        samples = most;
    }
    drawn = createFramebuffer(width, height, samples, true);
    // A driver may round a count up (llvmpipe makes 2 into 4): the frame has what it made.
    GLint made = 0;
    glGetIntegerv(GL_SAMPLES, &made);
    this->samples = made;
    resolved = made > 0 ? createFramebuffer(width, height, 0, false) : drawn;
}

void FrameTarget::resolve() {
    if (resolved != drawn) {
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

void FrameTarget::show() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}
