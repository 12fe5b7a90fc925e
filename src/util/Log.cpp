#include "util/Log.h"

#include <epoxy/gl.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "util/FuzzStop.h"

namespace {

void writeLine(const char* tag, const char* file, const char* format, va_list args) {
    // Three separate writes, unlocked: the audio thread's single line may interleave.
    std::printf("%s", tag);
    std::vprintf(format, args);
    std::printf("               (%s)\n", file);
}

int drainGLErrors(const char* label) {
    int count = 0;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        LOG_ERROR("%s glError (0x%x)", label, error);
        ++count;
    }
    return count;
}

}  // namespace

void logLine(const char* tag, const char* file, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(tag, file, format, args);
    va_end(args);
}

void logFatal(const char* file, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine("ERROR: ", file, format, args);
    va_end(args);
#ifdef VELKARO_FUZZ
    throw FuzzStop{format};
#endif
    std::exit(1);
}

void logGLString(const char* label, unsigned int name) {
    LOG_INFO("GL %s = %s", label, reinterpret_cast<const char*>(glGetString(name)));
}

void checkGLErrors(const char* label) { drainGLErrors(label); }

void checkGLErrorsFatal(const char* label) {
    if (drainGLErrors(label) > 0) std::exit(1);
}
