#pragma once

class Renderer;

// The OpenGL 3.2 core context the demo draws with, current on the main thread, and where
// its frames go: into a window on the screen (WindowContext), or nowhere but the capture
// (HeadlessContext). The renderer draws every frame off-screen either way, so both give
// the same frames.
class GLContext {
public:
    virtual ~GLContext() = default;

    // Puts the frame just drawn, and resolved, on the screen.
    virtual void show(Renderer& renderer) = 0;
    // Runs the window's callbacks: keys, the close box.
    virtual void pollEvents() = 0;
    // Whether the viewer asked the window to close (Escape, the close box).
    virtual bool closeRequested() const = 0;
    // The wall clock, in seconds: the demo's clock when nothing is captured.
    virtual double seconds() const = 0;

    // The frame's size in pixels: the window's framebuffer, or what was asked for off-screen.
    int width = 0, height = 0;

protected:
    // Once the context is current: logs the driver's strings and that libepoxy loads the
    // entry points, and ends the program if the driver reports a GL error already.
    static void logDriver();
};
