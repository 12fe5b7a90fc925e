/*
 * Writes GL driver strings and pending GL errors to the log; the fatal variant exits the process
 * when any error was pending.
 */
#include "gl/GLDiagnostics.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "util/Log.h"

namespace {

int drainGLErrors(const char* label) {
    int count = 0;
    // GL may hold several error flags, and each glGetError call returns and clears one, so the
    // loop runs until GL_NO_ERROR.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        LOG_ERROR("%s glError (0x%x)", label, error);
        ++count;
    }
    return count;
}

}  // namespace

void logGLString(const char* label, unsigned int name) {
    LOG_INFO("GL %s = %s", label, reinterpret_cast<const char*>(glGetString(name)));
}

void checkGLErrors(const char* label) { drainGLErrors(label); }

void checkGLErrorsFatal(const char* label) {
    if (drainGLErrors(label) > 0) std::exit(1);
}
