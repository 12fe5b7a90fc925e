#include "renderer/ProjectorTarget.h"

#include <epoxy/gl.h>

#include "object/Light.h"
#include "renderer/Framebuffer.h"
#include "renderer/Renderer.h"

int createProjectorTarget(Renderer* renderer, Light* light) {
    const int width = renderer->currentTarget().width;
    const int height = renderer->currentTarget().height;

    glGenTextures(1, &light->projTexture);
    glBindTexture(GL_TEXTURE_2D, light->projTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    const GLuint colour = light->projTexture;
    const int previous = renderer->currentTarget().id;
    const int target = renderer->createFramebuffer(width, height, [width, height, colour] {
        GLuint depth = 0;
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, colour, 0);
        glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, depth, 0);
    });
    // Whatever is built next must still see the target it was built for.
    renderer->bindFramebuffer(previous);
    return target;
}
