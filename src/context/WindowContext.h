#pragma once

#include <memory>
#include <string>

#include "context/GLContext.h"
#include "util/VideoMode.h"

struct GLFWwindow;

// The demo's window (GLFW) with its OpenGL 3.2 core context current, the input callbacks
// installed and the mouse cursor hidden over it. The renderer draws the frames off-screen;
// the window only shows them, so it has no multisampling, depth or stencil buffer of its own.
class WindowContext : public GLContext {
public:
    // Starts the window library, which the launcher asks for the monitor's modes. Every
    // error it reports from here on is logged; false when it cannot start.
    static bool initialise();

    // A window of `mode`'s size, colour depth and refresh rate, full screen on the primary
    // monitor when `fullscreen`; `vsync` swaps on the screen's refresh, `debug` asks for a
    // debug context. Returns null, the window library ended, when no window opens (the
    // reason in lastError()).
    static std::unique_ptr<WindowContext> open(const VideoMode& mode, bool fullscreen, bool vsync,
                                               bool debug);
    // The description of the last error the window library reported; empty when none.
    static const std::string& lastError();

    // Destroys the window and ends the window library.
    ~WindowContext() override;

    void show(Renderer& renderer) override;
    void pollEvents() override;
    bool closeRequested() const override;
    double seconds() const override;

private:
    explicit WindowContext(GLFWwindow* window);

    GLFWwindow* const window;
};
