#pragma once

#include <epoxy/gl.h>

#include <string>

// Compiling and linking shader programs. Failures are logged and reported as 0; the
// callers decide whether they are fatal.

// The whole file as text; a missing file ends the program ("Failed to open ...").
std::string readShaderSource(const char* path);

// A compiled shader object of `type` (GL_VERTEX_SHADER, GL_FRAGMENT_SHADER or
// GL_GEOMETRY_SHADER), or 0 with the compiler's log.
GLuint compileShader(GLenum type, const char* source);

// A linked program, or 0. `geometrySource` may be null for two-stage programs.
GLuint createProgram(const char* vertexSource, const char* fragmentSource,
                     const char* geometrySource);
