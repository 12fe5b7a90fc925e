/*
 * Maps each GLKind to the GL calls that generate and delete its objects, for GLHandle's generate
 * and destructor.
 */
#include "gl/GLHandle.h"

#include <epoxy/gl.h>

uint32_t generateGLObject(GLKind kind) {
    GLuint name = 0;
    switch (kind) {
        case GLKind::buffer: glGenBuffers(1, &name); break;
        case GLKind::vertexArray: glGenVertexArrays(1, &name); break;
        case GLKind::texture: glGenTextures(1, &name); break;
        case GLKind::framebuffer: glGenFramebuffers(1, &name); break;
        case GLKind::renderbuffer: glGenRenderbuffers(1, &name); break;
        case GLKind::shader:
        // Shaders and programs get no name here: the result stays 0, an empty handle.
        case GLKind::program: break;  // GLHandle::generate does not compile for these
    }
    return name;
}

void deleteGLObject(GLKind kind, uint32_t name) {
    // 0 is the empty handle's name, so empty and moved-from handles delete nothing when they go.
    if (name == 0) return;
    switch (kind) {
        case GLKind::buffer: glDeleteBuffers(1, &name); break;
        case GLKind::vertexArray: glDeleteVertexArrays(1, &name); break;
        case GLKind::texture: glDeleteTextures(1, &name); break;
        case GLKind::framebuffer: glDeleteFramebuffers(1, &name); break;
        case GLKind::renderbuffer: glDeleteRenderbuffers(1, &name); break;
        case GLKind::shader: glDeleteShader(name); break;
        case GLKind::program: glDeleteProgram(name); break;
    }
}
