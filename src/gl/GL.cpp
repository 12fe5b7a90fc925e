/*
 * Compiles shader stages and links them into a program, turning each failure into an empty handle
 * plus a message for the screen. createProgram attaches the vertex, fragment and optional geometry
 * stages in that order through attachStage, which compiles each with compile and stops at the
 * first stage that fails. The fixed attribute locations are then bound and the program is linked.
 * Handles own every object, so whatever fails is deleted when its handle is dropped or replaced.
 */
#include "gl/GL.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gl/ShaderSource.h"
#include "util/Log.h"

namespace {

// As compileShader, with the compiler's log in `log` when it fails.
ShaderHandle compile(GLenum type, const char* source, std::string& log) {
    // glCreateShader gives 0 when it fails; that empty handle is returned at once, with `log` left
    // as it was.
    ShaderHandle shader(glCreateShader(type));
    if (!shader) return shader;
    glShaderSource(shader.get(), 1, &source, nullptr);
    glCompileShader(shader.get());
    GLint compiled = 0;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;

    GLint length = 0;
    // The length GL reports counts the terminating null, so a buffer of that size holds the whole
    // log.
    glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &length);
    if (length > 0) {
        std::vector<char> text(length);
        glGetShaderInfoLog(shader.get(), length, nullptr, text.data());
        log = text.data();
        LOG_ERROR("Could not compile shader %d:\n%s\n", static_cast<int>(type), log.c_str());
    }
    // Returning an empty handle drops `shader`, whose destructor deletes the failed shader object.
    return ShaderHandle();
}

// Compiles a stage and attaches it; false, with what failed in `error`, when it does not
// compile.
bool attachStage(GLuint program, GLenum type, const ShaderSource& source, const char* stageName,
                 std::string& error) {
    std::string log;
    // Attached, the shader goes with the program: deleting it now only marks it.
    const ShaderHandle shader = compile(type, source.text.c_str(), log);
    if (!shader) {
        const std::string where = source.locate(log);
        if (!where.empty()) LOG_ERROR("The first error is at %s", where.c_str());
        // When locate finds a location, that alone is the message; otherwise it is the stage's
        // name and the raw log, as in "vertex shader: <log>".
        error = !where.empty() ? where : stageName + std::string(" shader: ") + log;
        LOG_ERROR("Invalid %s shader: %s", stageName, source.text.c_str());
        return false;
    }
    glAttachShader(program, shader.get());
    return true;
}

}  // namespace

ShaderHandle compileShader(GLenum type, const char* source) {
    std::string log;
    return compile(type, source, log);
}

ProgramBuild createProgram(const char* vertexSource, const char* fragmentSource,
                           const char* geometrySource) {
    const ShaderSource geometry = shaderText(geometrySource != nullptr ? geometrySource : "");
    return createProgram(shaderText(vertexSource), shaderText(fragmentSource),
                         geometrySource != nullptr ? &geometry : nullptr);
}

ProgramBuild createProgram(const ShaderSource& vertexSource, const ShaderSource& fragmentSource,
                           const ShaderSource* geometrySource) {
    // A program that fails is deleted as its handle goes: a shader reloaded while it is
    // being edited may fail many times in one run.
    ProgramBuild build{ProgramHandle(glCreateProgram()), std::string()};
    const GLuint program = build.program.get();
    if (program == 0) return build;
    // The && chain stops at the first stage that does not compile, so no later stage is compiled
    // and `error` holds only that stage's message.
    const bool stagesBuilt =
        attachStage(program, GL_VERTEX_SHADER, vertexSource, "vertex", build.error) &&
        attachStage(program, GL_FRAGMENT_SHADER, fragmentSource, "fragment", build.error) &&
        (geometrySource == nullptr ||
         attachStage(program, GL_GEOMETRY_SHADER, *geometrySource, "geometry", build.error));
    if (!stagesBuilt) {
        build.program = ProgramHandle();
        return build;
    }
    // Attribute bindings take effect at the next link, so they must come before glLinkProgram;
    // binding a name the shaders do not declare is allowed.
    glBindAttribLocation(program, AttributeLocation::vertexPos, "a_vertexPos");
    glBindAttribLocation(program, AttributeLocation::vertexNormal, "a_vertexNormal");
    glBindAttribLocation(program, AttributeLocation::colour, "a_colour");
    glBindAttribLocation(program, AttributeLocation::texCoord, "a_texCoord");
    glBindAttribLocation(program, AttributeLocation::meshSpaceTransformOffset,
                         "a_meshSpaceTransformOffset");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return build;

    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    // The buffer has at least one char, value-initialised to the null, so log.data() is an empty
    // text when the linker reports no log.
    std::vector<char> log(std::max(length, 1));
    if (length > 0) {
        glGetProgramInfoLog(program, length, nullptr, log.data());
        LOG_ERROR("Could not link program:\n%s\n", log.data());
    }
    // The message is named after the vertex stage's first file, or "program" when that source
    // names no file.
    const std::string files =
        vertexSource.files.empty() ? std::string("program") : vertexSource.files[0];
    build.error = files + " does not link: " + log.data();
    build.program = ProgramHandle();
    return build;
}
