#include "gl/GLDebugOutput.h"

#include <epoxy/gl.h>

#include "util/Log.h"

namespace {

void GLAPIENTRY onDebugMessage(GLenum /*source*/, GLenum type, GLuint id, GLenum /*severity*/,
                               GLsizei /*length*/, const GLchar* message, const void* user) {
    if (type != GL_DEBUG_TYPE_ERROR && type != GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR) return;
    auto* output = static_cast<GLDebugOutput*>(const_cast<void*>(user));
    ++output->errors;
    LOG_ERROR("GL debug output (id %u): %s", id, message);
}

}  // namespace

void GLDebugOutput::install() {
    if (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_KHR_debug")) {
        glDebugMessageCallback(onDebugMessage, this);
        // The capability exists only with KHR_debug; ARB output is on in any debug context.
        glEnable(GL_DEBUG_OUTPUT);
    } else if (epoxy_has_gl_extension("GL_ARB_debug_output")) {
        glDebugMessageCallbackARB(onDebugMessage, this);
    } else {
        LOG_FATAL("GL debug output is not available on this context");
    }
    // Report inside the failing call, so that a debugger breaking in the callback sees it.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    LOG_INFO("GL debug output on");
}
