#pragma once

#include <chrono>
#include <memory>

#include "context/GLContext.h"

// An OpenGL 3.2 core context with no window and no display server: EGL on Mesa's
// surfaceless platform, for renders nobody watches. The frames go nowhere but the capture.
class HeadlessContext : public GLContext {
public:
    // Makes the context current for frames of width x height pixels; `debug` asks for a debug
    // context. When EGL cannot give one, ends the program saying what was asked for and
    // what EGL answered.
    static std::unique_ptr<HeadlessContext> create(int width, int height, bool debug);

    // Releases the context and the EGL display.
    ~HeadlessContext() override;

    void show(Renderer&) override {}
    void pollEvents() override {}
    bool closeRequested() const override { return false; }
    double seconds() const override;

private:
    HeadlessContext(void* display, void* context);

    void* const display;  // EGLDisplay and EGLContext, kept opaque so that users need no EGL
    void* const context;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
