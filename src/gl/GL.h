#pragma once

#include <epoxy/gl.h>

#include <string>

struct ShaderSource;

// Compiling and linking shader programs. Failures are logged and reported as 0; the
// callers decide whether they are fatal.

// A compiled shader object of `type` (GL_VERTEX_SHADER, GL_FRAGMENT_SHADER or
// GL_GEOMETRY_SHADER), or 0 with the compiler's log.
GLuint compileShader(GLenum type, const char* source);

// A linked program, or 0. `geometrySource` may be null for two-stage programs.
GLuint createProgram(const char* vertexSource, const char* fragmentSource,
                     const char* geometrySource);
// The same for sources read from files: a stage that does not compile also gets a line
// naming the file and line of its first error.
GLuint createProgram(const ShaderSource& vertexSource, const ShaderSource& fragmentSource,
                     const ShaderSource* geometrySource);
// What the last program that failed to build failed on, for the screen: the file and line
// of the first compiler error when the compiler names one, else the compiler's or the
// linker's log.
const std::string& lastProgramError();
