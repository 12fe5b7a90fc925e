#include "context/GLContext.h"

#include <epoxy/gl.h>

#include "gl/GLDiagnostics.h"
#include "util/Log.h"

void GLContext::logDriver() {
    logGLString("Version", GL_VERSION);
    logGLString("Vendor", GL_VENDOR);
    logGLString("Renderer", GL_RENDERER);
    checkGLErrorsFatal("Pre-loader init");
    // libepoxy resolves each entry point on its first call, for whichever context is
    // current (GLX or EGL); nothing is loaded up front, so there is nothing here that can fail.
    const int version = epoxy_gl_version();
    LOG_INFO("Using libepoxy, GL %d.%d", version / 10, version % 10);
    checkGLErrors("Post init");
}
