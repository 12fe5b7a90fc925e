#pragma once

// The driver's own report of every GL error, for the GL-debug run only (the build option
// VELKARO_GL_DEBUG): glGetError checks see errors only where they are polled, while the
// debug output names each failing call as it happens.
class GLDebugOutput {
public:
    // Installs the callback on the current context, made as a debug context. Errors and
    // undefined behaviour are logged as ERROR lines and counted; the rest is ignored.
    // Fatal when the context offers no debug output.
    void install();

    int errors = 0;
};
