#include "gl/GL.h"

#include <vector>

#include "util/DataFolder.h"
#include "util/IOUtil.h"
#include "util/Log.h"

std::string readShaderSource(const char* path) { return readFile(DataFolder::path(path)); }

GLuint compileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    if (shader == 0) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;

    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length > 0) {
        std::vector<char> log(length);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        LOG_ERROR("Could not compile shader %d:\n%s\n", static_cast<int>(type), log.data());
    }
    glDeleteShader(shader);
    return 0;
}

namespace {

bool attachStage(GLuint program, GLenum type, const char* source, const char* stageName) {
    GLuint shader = compileShader(type, source);
    if (shader == 0) {
        LOG_ERROR("Invalid %s shader: %s", stageName, source);
        return false;
    }
    glAttachShader(program, shader);
    return true;
}

}  // namespace

GLuint createProgram(const char* vertexSource, const char* fragmentSource,
                     const char* geometrySource) {
    GLuint program = glCreateProgram();
    if (program == 0) return 0;
    if (!attachStage(program, GL_VERTEX_SHADER, vertexSource, "vertex")) return 0;
    if (!attachStage(program, GL_FRAGMENT_SHADER, fragmentSource, "fragment")) return 0;
    if (geometrySource != nullptr &&
        !attachStage(program, GL_GEOMETRY_SHADER, geometrySource, "geometry"))
        return 0;

    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;

    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length > 0) {
        std::vector<char> log(length);
        glGetProgramInfoLog(program, length, nullptr, log.data());
        LOG_ERROR("Could not link program:\n%s\n", log.data());
    }
    glDeleteProgram(program);
    return 0;
}
