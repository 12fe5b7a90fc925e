#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gl/GLHandle.h"
#include "gl/ShaderSource.h"

class DataFolder;

// Locations of one light's members in a program; -1 where the shader lacks them.
struct LightHandles {
    int32_t flags = -1;
    int32_t position = -1;
    int32_t direction = -1;
    int32_t viewMatrix = -1;
    int32_t colour = -1;
    int32_t ambient = -1;
    int32_t s_projTexture = -1;
    int32_t projColour = -1;
};

// Locations of the material members in a program; -1 where the shader lacks them.
struct MaterialHandles {
    int32_t flags = -1;
    int32_t diffuse = -1;
    int32_t specular = -1;
    int32_t specularExp = -1;
};

// A shader program with a closed interface: every active attribute and uniform must use
// one of the known names (u_projectionMatrix, a_vertexPos, u_light[i].colour, s_texture0,
// u_material.diffuse, ...) or carry the manual prefix mu_ (uniforms) or ma_ (attributes).
// Known names are resolved once, in init(), into the fields below; any other name makes
// init() fail after reporting every problem. Locations are -1 where a name is unused.
// A program owns its GL program: it is moved, never copied, and deletes it when it goes.
struct GLProgram {
    static constexpr int maxLights = 4;
    static constexpr int maxTextures = 4;

    // No GL call; the program is created by init().
    GLProgram(std::string vertexSource, std::string fragmentSource);
    GLProgram(std::string vertexSource, std::string fragmentSource, std::string geometrySource);
    GLProgram(ShaderSource vertexSource, ShaderSource fragmentSource,
              std::optional<ShaderSource> geometrySource = std::nullopt);

    ProgramHandle glProgram;  // empty until init() succeeds
    int32_t u_projectionMatrix = -1;
    int32_t u_cameraMatrix = -1;
    int32_t u_objectPositionMatrix = -1;
    int32_t u_meshSpaceTransform = -1;
    int32_t u_meshParameters = -1;
    int32_t s_randomUnits = -1;  // the table of the random source's units (Random.glsl)
    LightHandles u_light[maxLights];
    MaterialHandles u_material;
    int32_t a_vertexPos = -1;
    int32_t a_vertexNormal = -1;
    int32_t a_colour = -1;
    int32_t a_texCoord = -1;
    int32_t a_meshSpaceTransformOffset = -1;
    uint8_t s_texture_count = 0;
    int32_t s_texture[maxTextures] = {-1, -1, -1, -1};
    ShaderSource vertexSource;
    ShaderSource fragmentSource;
    std::optional<ShaderSource> geometrySource;
    int32_t numHandleErrors = 0;
    // The manual uniforms looked up, and where: their owners keep the locations, which a
    // reload must not move.
    std::vector<std::pair<std::string, int32_t>> manualUniforms;

    // Reserves the next sampler slot s_texture<n> and returns n. Must precede init().
    uint8_t addTexture();
    // Creates the GL program and resolves its names. Callers treat false as fatal; `error`,
    // when given, then says what failed, for the screen: the file and line of the
    // compiler's first error where it names one, else the log, or the names at fault.
    bool init(std::string* error = nullptr);
    // Makes the program current; it must have been initialised.
    void use() const;
    // Every file the program was built from, includes too, each once: the stages' own
    // files first, in stage order. Empty for a program given as text.
    std::vector<std::string> files() const;
    // Looks up a manual (mu_) uniform of an initialised program. A missing one is logged
    // and counted in numHandleErrors, and yields -1.
    int32_t manualUniform(const char* name);

    // Builds the program again from the files of `data` it was built from, as they are now
    // (with the same defines and sampler slots). On success the new GL program takes the
    // old one's place, which is deleted, and true is returned. On failure, logged, the program
    // draws on as before and `error` says what failed, the file and line first where the compiler
    // names one.
    bool reload(const DataFolder& data, std::string& error);

private:
    // The tests hand setHandle names no driver reports (malformed light members).
    friend struct GLProgramProbe;

    // Resolves the names of every active attribute and uniform; a step of init().
    void initHandles();
    // Stores `location` under `name`; an unknown name counts one handle error.
    // `kind` ("uniform" or "attrib") only appears in messages.
    void setHandle(const char* kind, const char* name, int32_t location);
    bool storeHandle(const char* kind, const char* name, int32_t location);
    bool storeLightHandle(const char* kind, const char* name, int32_t location);
    bool storeMaterialHandle(const char* name, int32_t location);
    // "<files>: <why>", for a program that linked but failed init().
    std::string unresolved(const std::string& why) const;
};
