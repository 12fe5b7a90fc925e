/*
 * Creates an OpenGL 3.2 core context with no window through EGL on Mesa's surfaceless platform,
 * and releases it again. create goes through a fixed chain: check for the platform extension, get
 * and initialise the display, bind the OpenGL API, pick a configuration, create the context and
 * make it current without any surface. Any failing step ends the program through failed, which
 * adds EGL's own error to the message. The remaining GLContext methods do nothing here except
 * seconds, which counts from the moment the object was built.
 */
#include "context/HeadlessContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "util/Log.h"

namespace {

// Turns an EGL error code into its name for the fatal message; codes not listed get generic text,
// and failed prints the hex value next to it either way.
const char* errorName(EGLint error) {
    switch (error) {
        case EGL_SUCCESS: return "EGL_SUCCESS";
        case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
        case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
        case EGL_BAD_CURRENT_SURFACE: return "EGL_BAD_CURRENT_SURFACE";
        case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
        case EGL_BAD_NATIVE_PIXMAP: return "EGL_BAD_NATIVE_PIXMAP";
        case EGL_BAD_NATIVE_WINDOW: return "EGL_BAD_NATIVE_WINDOW";
        case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
        case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
        case EGL_CONTEXT_LOST: return "EGL_CONTEXT_LOST";
        default: return "an unknown EGL error";
    }
}

// Shared by every fatal message so that each one says what was being created.
const char* const asked = "an OpenGL 3.2 core context without a display (EGL, surfaceless)";

// Ends the program: what was asked for, the call that failed and EGL's answer.
[[noreturn]] void failed(const char* call) {
    // eglGetError reports the error of the most recent EGL call on this thread, so failed must run
    // straight after the call that failed, with no other EGL call in between.
    const EGLint error = eglGetError();
    LOG_FATAL("Cannot create %s: %s failed with %s (0x%x)", asked, call, errorName(error), error);
}

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::create(int width, int height, bool debug) {
    // Asked without the platform, libepoxy would end the program at the missing entry point.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        LOG_FATAL(
            "Cannot create %s: this EGL has no surfaceless platform "
            "(EGL_MESA_platform_surfaceless)",
            asked);
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Filled in by eglInitialize; they are used only in the message about a missing configuration.
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY) failed("eglGetPlatformDisplayEXT");
    if (!eglInitialize(display, &major, &minor)) failed("eglInitialize");
    if (!eglBindAPI(EGL_OPENGL_API)) failed("eglBindAPI(EGL_OPENGL_API)");

    // A surfaceless display's configurations are for off-screen surfaces (pbuffers); the
    // context draws only into framebuffer objects.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Asks for at most one matching configuration. A call that succeeds but matches none is
    // handled on its own below, because EGL reports no error for it.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs))
        failed("eglChooseConfig");
    if (configs == 0)
        LOG_FATAL("Cannot create %s: EGL %d.%d (%s) offers no configuration for OpenGL", asked,
                  major, minor, eglQueryString(display, EGL_VENDOR));

    // Forward-compatible leaves out the deprecated features, which a core profile does not offer
    // anyway; debug only adds to these flags.
    EGLint flags = EGL_CONTEXT_OPENGL_FORWARD_COMPATIBLE_BIT_KHR;
    if (debug) flags |= EGL_CONTEXT_OPENGL_DEBUG_BIT_KHR;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION_KHR,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION_KHR,
                                        2,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK_KHR,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT_KHR,
                                        EGL_CONTEXT_FLAGS_KHR,
                                        flags,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) failed("eglCreateContext");
    // Both surfaces can be EGL_NO_SURFACE only because the platform is surfaceless; the renderer
    // draws into framebuffer objects.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        failed("eglMakeCurrent without a surface");

    // logDriver makes GL calls, so it has to come after eglMakeCurrent above.
    std::unique_ptr<HeadlessContext> headless(new HeadlessContext(display, context));
    headless->width = width;
    headless->height = height;
    logDriver();
    return headless;
}

HeadlessContext::HeadlessContext(void* display, void* context)
    : display(display), context(context) {}

// Undoes create in reverse order: the context stops being current before it is destroyed, and the
// display is terminated last.
HeadlessContext::~HeadlessContext() {
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
}

// Uses the steady clock, so a change to the system clock does not move the demo's time.
double HeadlessContext::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
