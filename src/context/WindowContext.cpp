/*
 * Opens the demo's GLFW window with an OpenGL 3.2 core context and wraps it in a GLContext that
 * presents frames, polls events and reads the clock. initialise() must run before open(): it
 * installs the error hook, which stores each GLFW error in a file-scope string for lastError() and
 * logs it, and then starts the library. The WindowContext owns the window, and its destructor both
 * destroys it and ends the library, so a failed open ends the library itself.
 */
#include "context/WindowContext.h"

#include <GLFW/glfw3.h>

#include "context/InputCallbacks.h"
#include "renderer/Renderer.h"
#include "util/Log.h"

namespace {

// Overwritten by each GLFW error and never cleared, so lastError() returns the most recent one for
// as long as the process runs.
std::string lastGlfwError;

void onGlfwError(int /*code*/, const char* description) {
    lastGlfwError = description;
    LOG_ERROR("%s", description);
}

}  // namespace

bool WindowContext::initialise() {
    // The callback is set before glfwInit so that errors raised while the library starts are
    // recorded and logged too.
    glfwSetErrorCallback(onGlfwError);
    return glfwInit() == GLFW_TRUE;
}

const std::string& WindowContext::lastError() { return lastGlfwError; }

std::unique_ptr<WindowContext> WindowContext::open(const VideoMode& mode, bool fullscreen,
                                                   bool vsync, bool debug) {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, debug ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    // The renderer multisamples and depth-tests in its own framebuffer; the window's own
    // buffers would only cost memory (and a multisampled window could not take the frame).
    glfwWindowHint(GLFW_SAMPLES, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_RED_BITS, mode.redBits);
    glfwWindowHint(GLFW_GREEN_BITS, mode.greenBits);
    glfwWindowHint(GLFW_BLUE_BITS, mode.blueBits);
    glfwWindowHint(GLFW_REFRESH_RATE, mode.refreshRate);
    // A null monitor gives an ordinary window; the primary monitor makes the window full screen.
    GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    GLFWwindow* window = glfwCreateWindow(mode.width, mode.height, "Velkaro", monitor, nullptr);
    if (window == nullptr) {
        // No WindowContext exists yet whose destructor would end the library, so it is ended here;
        // a later open needs initialise() again.
        glfwTerminate();
        return nullptr;
    }

    std::unique_ptr<WindowContext> context(new WindowContext(window));
    // Must come before logDriver and glfwSwapInterval, which act on whichever context is current.
    glfwMakeContextCurrent(window);
    logDriver();
    installInputCallbacks(window);
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    glfwSwapInterval(vsync ? 1 : 0);
    // Stores the size in pixels that the window actually got, which is not necessarily the size
    // `mode` asked for.
    glfwGetFramebufferSize(window, &context->width, &context->height);
    return context;
}

WindowContext::WindowContext(GLFWwindow* window) : window(window) {}

WindowContext::~WindowContext() {
    glfwDestroyWindow(window);
    glfwTerminate();
}

void WindowContext::show(Renderer& renderer) {
    // The renderer's frame is handed over before the swap, because the swap displays whatever the
    // window holds at that moment.
    renderer.frame().show();
    glfwSwapBuffers(window);
}

void WindowContext::pollEvents() { glfwPollEvents(); }

// Set by the window's close control or by the Escape key callback.
bool WindowContext::closeRequested() const { return glfwWindowShouldClose(window); }

double WindowContext::seconds() const { return glfwGetTime(); }
