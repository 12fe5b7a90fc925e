#pragma once

#include <epoxy/gl.h>

#include <string>

#include "gl/GLHandle.h"

struct ShaderSource;

// Compiling and linking shader programs. Failures are logged and reported as an empty
// handle; the callers decide whether they are fatal.

// Where every program finds each attribute of the naming convention: bound before linking,
// so that one vertex array serves an object whatever program draws it.
namespace AttributeLocation {
constexpr GLuint vertexPos = 0;
constexpr GLuint vertexNormal = 1;
constexpr GLuint colour = 2;
constexpr GLuint texCoord = 3;
constexpr GLuint meshSpaceTransformOffset = 4;
}  // namespace AttributeLocation

// A compiled shader object of `type` (GL_VERTEX_SHADER, GL_FRAGMENT_SHADER or
// GL_GEOMETRY_SHADER), or an empty handle after the compiler's log.
ShaderHandle compileShader(GLenum type, const char* source);

// What building a program came to: the linked program, or an empty handle and what failed,
// for the screen: the file and line of the first compiler error where the compiler names
// one, else the compiler's or the linker's log.
struct ProgramBuild {
    ProgramHandle program;
    std::string error;
};

// A linked program from shader files; a stage that does not compile also gets a line
// naming the file and line of its first error. `geometrySource` may be null.
ProgramBuild createProgram(const ShaderSource& vertexSource, const ShaderSource& fragmentSource,
                           const ShaderSource* geometrySource);
// The same from texts given in code.
ProgramBuild createProgram(const char* vertexSource, const char* fragmentSource,
                           const char* geometrySource);
