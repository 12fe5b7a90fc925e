/*
 * Builds a GL program from its shader sources and finds where it keeps each uniform and attribute
 * the shaders use. init links through createProgram; initHandles then lists the active names, and
 * storeHandle routes each location into a field: plain names, s_textureN samplers, u_light[i]
 * members and u_material members. Any other name counts as an error and fails init, except names
 * prefixed mu_ or ma_, which are left to manualUniform, and GL's own gl_ inputs. Texture slots are
 * reserved with addTexture before init. reload builds a separate GLProgram from the files and
 * takes it over only when it builds with every manual uniform in place.
 */
#include "gl/GLProgram.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "gl/GL.h"
#include "util/Assert.h"
#include "util/Log.h"

namespace {

// Only the prefix's length is compared, so any longer name that starts with the prefix matches.
bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Stores `location` in the field the table pairs with `name`; false when none matches.
template <size_t N>
bool storeByName(const std::pair<const char*, int32_t*> (&table)[N], const char* name,
                 int32_t location) {
    // A linear search: the first entry whose name equals `name` exactly gets the location.
    for (const auto& [known, field] : table) {
        if (std::strcmp(name, known) == 0) {
            *field = location;
            return true;
        }
    }
    return false;
}

// storeByName for the members of a uniform struct, with an ERROR line naming the struct
// (its prefix) and the member when none matches.
template <size_t N>
bool storeMember(const char* prefix, const std::pair<const char*, int32_t*> (&members)[N],
                 const char* member, int32_t location) {
    if (storeByName(members, member, location)) return true;
    LOG_ERROR("Invalid %s member %s", prefix, member);
    return false;
}

const char* const samplerPrefix = "s_texture";
const char* const lightPrefix = "u_light[";
const char* const materialPrefix = "u_material.";

}  // namespace

GLProgram::GLProgram(std::string vertexSource, std::string fragmentSource)
    : GLProgram(shaderText(std::move(vertexSource)), shaderText(std::move(fragmentSource))) {}

GLProgram::GLProgram(std::string vertexSource, std::string fragmentSource,
                     std::string geometrySource)
    : GLProgram(shaderText(std::move(vertexSource)), shaderText(std::move(fragmentSource)),
                shaderText(std::move(geometrySource))) {}

GLProgram::GLProgram(ShaderSource vertexSource, ShaderSource fragmentSource,
                     std::optional<ShaderSource> geometrySource)
    : vertexSource(std::move(vertexSource)),
      fragmentSource(std::move(fragmentSource)),
      geometrySource(std::move(geometrySource)) {}

// Returns the slot before counting it: the first call gives 0, the second 1. That slot's sampler
// must then be named s_texture0, s_texture1, and so on.
uint8_t GLProgram::addTexture() {
    ASSERT(this->s_texture_count < 4);
    return s_texture_count++;
}

// Each failing step logs, fills `error` when it is given, and returns false. A program that links
// but fails a later check keeps its linked handle.
bool GLProgram::init(std::string* error) {
    ProgramBuild build =
        createProgram(vertexSource, fragmentSource, geometrySource ? &*geometrySource : nullptr);
    // Move-assigning deletes any program this object held before, so init replaces it even when
    // the new build failed.
    glProgram = std::move(build.program);
    if (!glProgram) {
        LOG_ERROR("Could not create program.");
        if (error != nullptr) *error = build.error;
        return false;
    }
    initHandles();
    // Every name initHandles could not locate or place counts, so one stray uniform is enough to
    // fail.
    if (numHandleErrors >= 1) {
        LOG_ERROR("%d errors initializing handles. program init failed.", numHandleErrors);
        if (error != nullptr)
            *error = unresolved("names outside the convention (" + std::to_string(numHandleErrors) +
                                " errors, in the log)");
        return false;
    }
    // A slot reserved by addTexture whose stored location is negative had no active s_textureN,
    // because GL lists only the uniforms the shaders use.
    for (int slot = 0; slot < s_texture_count; ++slot) {
        if (s_texture[slot] < 0) {
            LOG_ERROR("No s_texture%d found in program", slot);
            if (error != nullptr) *error = unresolved("a texture the program samples is not used");
            return false;
        }
    }
    return true;
}

// The program's files joined with commas, then the reason: "a.vert, a.frag: why" for two files, or
// ": why" when there are none.
std::string GLProgram::unresolved(const std::string& why) const {
    std::string list;
    for (const std::string& file : files()) list += (list.empty() ? "" : ", ") + file;
    return list + ": " + why;
}

namespace {

// How one kind of active name (uniforms or attributes) is listed and located.
struct ActiveNames {
    GLenum countQuery;
    PFNGLGETACTIVEUNIFORMPROC getActive;  // glGetActiveAttrib has the same signature
    PFNGLGETUNIFORMLOCATIONPROC getLocation;
    // Names with manualPrefix are skipped and left to manualUniform. lookupName is the GL call
    // named in the log, and kind is the word passed to setHandle.
    const char* manualPrefix;
    const char* lookupName;
    const char* kind;
};

}  // namespace

void GLProgram::initHandles() {
    const ActiveNames kinds[2] = {
        {GL_ACTIVE_UNIFORMS, glGetActiveUniform, glGetUniformLocation, "mu_",
         "glGetUniformLocation", "uniform"},
        {GL_ACTIVE_ATTRIBUTES, glGetActiveAttrib, glGetAttribLocation, "ma_", "glGetAttribLocation",
         "attrib"},
    };
    for (const ActiveNames& kind : kinds) {
        GLint count = 0;
        glGetProgramiv(glProgram.get(), kind.countQuery, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[128];
            GLint size;
            GLenum type;
            kind.getActive(glProgram.get(), i, 127, nullptr, &size, &type, name);
            // GL lists the built-in inputs a shader reads (gl_VertexID) among the active
            // attributes: they are GL's, not the shader's own.
            if (startsWith(name, kind.manualPrefix) || startsWith(name, "gl_")) continue;
            const GLint location = kind.getLocation(glProgram.get(), name);
            // A name GL lists but cannot locate counts as an error and is still routed, so its
            // field gets the negative location.
            if (location < 0) {
                LOG_ERROR("%s(%d, %s): not found", kind.lookupName, glProgram.get(), name);
                ++numHandleErrors;
            }
            setHandle(kind.kind, name, location);
        }
    }
}

// A name no rule places is an error too, so a uniform outside the convention fails init. A name
// that is both unlocated and unplaced counts twice.
void GLProgram::setHandle(const char* kind, const char* name, int32_t location) {
    if (storeHandle(kind, name, location)) return;
    LOG_ERROR("Failed to find known %s by name %s", kind, name);
    ++numHandleErrors;
}

// The rules are tried in order: plain names, then s_textureN, then u_light[...] members, then
// u_material members. Returns true when one of them stores the location.
bool GLProgram::storeHandle(const char* kind, const char* name, int32_t location) {
    // One table for both kinds: the name alone decides where the location goes.
    const std::pair<const char*, int32_t*> plain[] = {
        {"u_projectionMatrix", &u_projectionMatrix},
        {"u_cameraMatrix", &u_cameraMatrix},
        {"u_objectPositionMatrix", &u_objectPositionMatrix},
        {"u_meshSpaceTransform", &u_meshSpaceTransform},
        {"u_meshParameters", &u_meshParameters},
        {"s_randomUnits", &s_randomUnits},
        {"a_vertexPos", &a_vertexPos},
        {"a_vertexNormal", &a_vertexNormal},
        {"a_colour", &a_colour},
        {"a_texCoord", &a_texCoord},
        {"a_meshSpaceTransformOffset", &a_meshSpaceTransformOffset},
    };
    if (storeByName(plain, name, location)) return true;

    const size_t samplerPrefixLength = std::strlen(samplerPrefix);
    // A bare "s_texture" with nothing after the prefix skips the sampler rule, matches none of the
    // later rules, and fails.
    if (startsWith(name, samplerPrefix) && std::strlen(name) > samplerPrefixLength) {
        // A leading decimal number; text without digits reads as slot 0.
        const long slot = std::strtol(name + samplerPrefixLength, nullptr, 10);
        if (slot >= 0 && slot < maxTextures) {
            s_texture[slot] = location;
            return true;
        }
        // Out of range: the remaining rules cannot match an s_texture name, so it fails.
        LOG_ERROR("Used %s %s, but only allowed %d %s", kind, name, maxTextures, samplerPrefix);
    }

    if (startsWith(name, lightPrefix)) return storeLightHandle(kind, name, location);
    if (startsWith(name, materialPrefix)) return storeMaterialHandle(name, location);
    return false;
}

// Traced for "u_light[1].colour": `close` points at ']', and the index read after "u_light[" is 1.
// The member starts two chars past ']', at "colour", so the location goes to u_light[1].colour.
bool GLProgram::storeLightHandle(const char* kind, const char* name, int32_t location) {
    const char* close = std::strchr(name, ']');
    if (close == nullptr) {
        LOG_ERROR("%s with name %s has invalid name", kind, name);
        return false;
    }
    const long index = std::strtol(name + std::strlen(lightPrefix), nullptr, 10);
    // The index must be below maxLights; strtol gives 0 when no digits follow the bracket.
    if (index < 0 || index >= maxLights) {
        LOG_ERROR("Used %s %s, but can only have %d %s", kind, name, maxLights, lightPrefix);
        return false;
    }
    // The member follows "]."; a name that ends at "]" has an empty member.
    const char* member = close[1] == '\0' ? close + 1 : close + 2;
    LightHandles& light = u_light[index];
    const std::pair<const char*, int32_t*> members[] = {
        {"flags", &light.flags},
        {"position", &light.position},
        {"direction", &light.direction},
        {"viewMatrix", &light.viewMatrix},
        {"colour", &light.colour},
        {"ambient", &light.ambient},
        {"s_projTexture", &light.s_projTexture},
        {"projColour", &light.projColour},
    };
    return storeMember(lightPrefix, members, member, location);
}

// "u_material.diffuse" leaves the member "diffuse"; an unknown member is logged with the prefix
// and fails.
bool GLProgram::storeMaterialHandle(const char* name, int32_t location) {
    const char* member = name + std::strlen(materialPrefix);
    const std::pair<const char*, int32_t*> members[] = {
        {"flags", &u_material.flags},
        {"diffuse", &u_material.diffuse},
        {"specular", &u_material.specular},
        {"specularExp", &u_material.specularExp},
    };
    return storeMember(materialPrefix, members, member, location);
}

void GLProgram::use() const {
    // Only a program that init built may be used; the assertion stops on an empty handle.
    ASSERT_AS("this->glProgram > 0", glProgram);
    glUseProgram(glProgram.get());
}

// Lists each stage's main file first, in stage order, then every other file the stages read, each
// name once. With vertex files {a.vert, common.glsl} and fragment files {a.frag, common.glsl}, the
// list is a.vert, a.frag, common.glsl.
std::vector<std::string> GLProgram::files() const {
    std::vector<std::string> files;
    const ShaderSource* stages[3] = {&vertexSource, &fragmentSource,
                                     geometrySource ? &*geometrySource : nullptr};
    for (const ShaderSource* stage : stages) {
        if (stage == nullptr || stage->files.empty()) continue;
        if (std::find(files.begin(), files.end(), stage->files[0]) == files.end())
            files.push_back(stage->files[0]);
    }
    for (const ShaderSource* stage : stages) {
        if (stage == nullptr) continue;
        for (const std::string& file : stage->files)
            if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
    return files;
}

// For a name that initHandles leaves alone, such as one under mu_. Its location is read from the
// built program and recorded even when it is negative and counted as an error, so reload can check
// it stays where callers stored it.
int32_t GLProgram::manualUniform(const char* name) {
    const int32_t location = glGetUniformLocation(glProgram.get(), name);
    if (location < 0) {
        LOG_ERROR("glGetUniformLocation(%d, %s): not found", glProgram.get(), name);
        ++numHandleErrors;
    }
    manualUniforms.emplace_back(name, location);
    return location;
}

// Nothing in this program changes unless the whole rebuild succeeds; on any failure `error` says
// why and false is returned.
bool GLProgram::reload(const DataFolder& data, std::string& error) {
    ASSERT(!vertexSource.files.empty());
    // Read again as they are now; one that cannot be read (an editor may be writing it, or an
    // include names a file not written yet) leaves the program as it was.
    const auto reread = [&](const ShaderSource& stage) {
        // Each stage is read again from its main file with its own defines; a failure returns no
        // source and leaves the message in `error`.
        return rereadShaderSource(data, stage.files[0], stage.defines, error);
    };
    std::optional<ShaderSource> vertex = reread(vertexSource);
    std::optional<ShaderSource> fragment = reread(fragmentSource);
    std::optional<ShaderSource> geometry;
    if (geometrySource) geometry = reread(*geometrySource);
    if (!vertex || !fragment || (geometrySource && !geometry)) {
        LOG_ERROR("Shader reload: %s", error.c_str());
        return false;
    }
    // A program that fails goes with `fresh`; one that builds replaces this one's, which
    // goes then.
    GLProgram fresh(std::move(*vertex), std::move(*fragment), std::move(geometry));
    // The fresh program gets the same reserved texture slots, so its init checks the same
    // samplers.
    fresh.s_texture_count = s_texture_count;
    if (!fresh.init(&error)) return false;
    // Callers keep the locations manualUniform returned, so each must be the same in the new
    // program, a negative one included. Otherwise the reload is refused and the running program is
    // kept.
    for (const auto& [name, location] : manualUniforms) {
        if (glGetUniformLocation(fresh.glProgram.get(), name.c_str()) != location) {
            error = name + " moved in the new program: restart to take the change";
            LOG_ERROR("Shader reload of %s: %s", vertexSource.files[0].c_str(), error.c_str());
            return false;
        }
    }
    // The recorded names move into `fresh` before it replaces this object, so later reloads check
    // them again.
    fresh.manualUniforms = std::move(manualUniforms);
    *this = std::move(fresh);
    return true;
}
