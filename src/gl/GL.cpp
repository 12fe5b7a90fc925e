#include "gl/GL.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gl/ShaderSource.h"
#include "util/Log.h"

namespace {

std::string lastError;

// As compileShader, with the compiler's log in `log` when it fails.
GLuint compile(GLenum type, const char* source, std::string& log) {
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
        std::vector<char> text(length);
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        log = text.data();
        LOG_ERROR("Could not compile shader %d:\n%s\n", static_cast<int>(type), log.c_str());
    }
    glDeleteShader(shader);
    return 0;
}

bool attachStage(GLuint program, GLenum type, const ShaderSource& source, const char* stageName) {
    std::string log;
    const GLuint shader = compile(type, source.text.c_str(), log);
    if (shader == 0) {
        const std::string where = source.locate(log);
        if (!where.empty()) LOG_ERROR("The first error is at %s", where.c_str());
        lastError = !where.empty() ? where : stageName + std::string(" shader: ") + log;
        LOG_ERROR("Invalid %s shader: %s", stageName, source.text.c_str());
        return false;
    }
    glAttachShader(program, shader);
    glDeleteShader(shader);  // it goes with the program
    return true;
}

}  // namespace

GLuint compileShader(GLenum type, const char* source) {
    std::string log;
    return compile(type, source, log);
}

GLuint createProgram(const char* vertexSource, const char* fragmentSource,
                     const char* geometrySource) {
    const ShaderSource geometry = shaderText(geometrySource != nullptr ? geometrySource : "");
    return createProgram(shaderText(vertexSource), shaderText(fragmentSource),
                         geometrySource != nullptr ? &geometry : nullptr);
}

GLuint createProgram(const ShaderSource& vertexSource, const ShaderSource& fragmentSource,
                     const ShaderSource* geometrySource) {
    GLuint program = glCreateProgram();
    if (program == 0) return 0;
    // A program that fails is deleted: a shader reloaded while it is being edited may fail
    // many times in one run.
    const bool stagesBuilt =
        attachStage(program, GL_VERTEX_SHADER, vertexSource, "vertex") &&
        attachStage(program, GL_FRAGMENT_SHADER, fragmentSource, "fragment") &&
        (geometrySource == nullptr ||
         attachStage(program, GL_GEOMETRY_SHADER, *geometrySource, "geometry"));
    if (stagesBuilt) {
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked == GL_TRUE) return program;

        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::max(length, 1));
        if (length > 0) {
            glGetProgramInfoLog(program, length, nullptr, log.data());
            LOG_ERROR("Could not link program:\n%s\n", log.data());
        }
        const std::string files =
            vertexSource.files.empty() ? std::string("program") : vertexSource.files[0];
        lastError = files + " does not link: " + log.data();
    }
    glDeleteProgram(program);
    return 0;
}

const std::string& lastProgramError() { return lastError; }
