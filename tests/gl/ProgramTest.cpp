/*
 * Tests how GL programs are built and how their names are resolved, all under the Programs
 * fixture. The areas covered are createProgram's compile and link errors, GLProgram::init's check
 * that every active attribute and uniform follows the naming convention, and how setHandle stores
 * a location by name. They also cover sampler slot reservation, the standard material programs,
 * shader sources read from files with file-and-line error locations, and reload's replace-or-keep
 * behaviour. Most tests capture stdout and search it for exact ERROR lines, so the wording of
 * those log lines is part of what is checked. Some tests write scratch shader folders under the
 * temp directory, and one helper changes the working directory.
 */
#include <epoxy/gl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gl/GL.h"
#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "gl/ShaderSource.h"
#include "renderer/SkyBox.h"
#include "support/CapturedStdout.h"
#include "support/GLTestContext.h"
#include "support/StdoutToStderr.h"
#include "util/DataFolder.h"

// Reaches the step of init() that stores one name, to give it names no driver reports.
struct GLProgramProbe {
    // Passes straight through to GLProgram::setHandle. It stores `location` in whichever handle
    // field `name` selects, or logs the name and counts a handle error when none matches.
    static void setHandle(GLProgram& program, const char* kind, const char* name,
                          int32_t location) {
        program.setHandle(kind, name, location);
    }
};

namespace {

// The only input is a_vertexPos, a name the convention accepts. A program built from this and
// plainFragment initialises without logging anything, so tests replace one of the two stages to
// isolate a single problem.
const char* const plainVertex = R"(#version 150 core
in vec4 a_vertexPos;
void main() { gl_Position = a_vertexPos; }
)";

const char* const plainFragment = R"(#version 150 core
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// A fragment shader whose only extra active uniform is declared by `declaration` and
// read by `use` (an expression of type vec4).
std::string fragmentWith(const std::string& declaration, const std::string& use) {
    // The declaration sits on its own line above the output, so a struct can be declared before
    // the uniform that uses it. For example, fragmentWith("uniform vec4 u_time;", "u_time") writes
    // u_time straight into fragColour.
    return "#version 150 core\n" + declaration +
           "\nout vec4 fragColour;\nvoid main() { fragColour = " + use + "; }\n";
}

class Programs : public GLTest {
protected:
    // Runs init() on a program and returns its result, with the log it wrote in `log`.
    bool initLogged(GLProgram& program, std::string& log) {
        bool ok = false;
        // The lambda sets ok by reference because captureStdout returns only the captured text;
        // this keeps init's result as well as its log.
        log = captureStdout([&] { ok = program.init(); });
        return ok;
    }
};

TEST_F(Programs, CompileFailuresNameTheStageAndShowTheSource) {
    struct Case {
        const char* stage;
        std::string vertex, fragment;
        const char* geometry;
        int glEnum;
    };
    const std::string broken = "#version 150 core\nvoid main() { nonsense; }\n";
    // Each case breaks exactly one stage and keeps the other two valid. glEnum is the number the
    // log prints for that stage's shader, and a null geometry means the program has no geometry
    // stage.
    const Case cases[] = {
        {"vertex", broken, plainFragment, nullptr, 35633},
        {"fragment", plainVertex, broken, nullptr, 35632},
        {"geometry", plainVertex, plainFragment, broken.c_str(), 36313},
    };
    for (const Case& c : cases) {
        ProgramBuild build;
        // The build is assigned inside the lambda so the test keeps both the result and the text
        // it logged.
        const std::string log = captureStdout(
            [&] { build = createProgram(c.vertex.c_str(), c.fragment.c_str(), c.geometry); });
        EXPECT_FALSE(build.program);
        EXPECT_NE("", build.error);
        // A compile failure must leave no program and a non-empty error. It must also log the
        // shader number header, followed by the stage's name and the complete broken source.
        EXPECT_NE(std::string::npos,
                  log.find("ERROR: Could not compile shader " + std::to_string(c.glEnum) + ":\n"))
            << log;
        EXPECT_NE(std::string::npos,
                  log.find(std::string("ERROR: Invalid ") + c.stage + " shader: " + broken))
            << log;
        // Each logged line names the source file that wrote it in parentheses; compile errors come
        // from gl/GL.cpp.
        EXPECT_NE(std::string::npos, log.find("(gl/GL.cpp)")) << log;
    }
}

TEST_F(Programs, LinkFailureIsLogged) {
    // Compiles, but a stage without main() cannot be linked.
    const std::string fragment =
        "#version 150 core\nout vec4 c;\nvoid helper() { c = vec4(1.0); }\n";
    ProgramBuild build;
    const std::string log =
        captureStdout([&] { build = createProgram(plainVertex, fragment.c_str(), nullptr); });
    EXPECT_FALSE(build.program);
    // build.error and the log are checked separately, so a link failure has to appear in both.
    EXPECT_NE(std::string::npos, build.error.find("does not link")) << build.error;
    EXPECT_NE(std::string::npos, log.find("ERROR: Could not link program:\n")) << log;
}

// Each expected line is prefixed with "ERROR: " and searched after the previous match. Order
// therefore matters, but other log lines may appear between them.
struct NameCase {
    const char* declaration;
    const char* use;
    bool ok;
    std::vector<std::string> lines;  // expected log lines, in order
};

TEST_F(Programs, NamesOutsideTheConventionFailWithEveryProblemReported) {
    // The cases lay out the convention as init enforces it. Plain u_ names must be known, while
    // the mu_ prefix is accepted silently. u_light indices stop at 3 and its members come from a
    // fixed set; s_texture suffixes stop at 3, and u_material members are fixed. Each bad name
    // adds one to the error count printed at the end, for example "2 errors" for two.
    const NameCase cases[] = {
        {"uniform vec4 u_time;",
         "u_time",
         false,
         {"Failed to find known uniform by name u_time",
          "1 errors initializing handles. program init failed."}},
        {"uniform vec4 mu_time;", "mu_time", true, {}},
        {"struct L { vec3 colour; }; uniform L u_light[5];",
         "vec4(u_light[4].colour, 1.0)",
         false,
         {"Used uniform u_light[4].colour, but can only have 4 u_light[",
          "Failed to find known uniform by name u_light[4].colour"}},
        {"struct L { vec3 color; }; uniform L u_light[2];",
         "vec4(u_light[1].color, 1.0)",
         false,
         {"Invalid u_light[ member color",
          "Failed to find known uniform by name u_light[1].color"}},
        {"uniform sampler2D s_texture7;",
         "texture(s_texture7, vec2(0.5))",
         false,
         {"Used uniform s_texture7, but only allowed 4 s_texture",
          "Failed to find known uniform by name s_texture7"}},
        {"struct M { vec3 shine; }; uniform M u_material;",
         "vec4(u_material.shine, 1.0)",
         false,
         {"Invalid u_material. member shine",
          "Failed to find known uniform by name u_material.shine"}},
        // Two bad names: both reported, then one failure.
        {"uniform vec4 u_time; uniform vec4 u_speed;",
         "u_time + u_speed",
         false,
         {"Failed to find known uniform by name u_", "Failed to find known uniform by name u_",
          "2 errors initializing handles. program init failed."}},
        // Declared but unused: not active, never seen.
        {"uniform vec4 u_unused;", "vec4(1.0)", true, {}},
    };
    for (const NameCase& c : cases) {
        GLProgram program(plainVertex, fragmentWith(c.declaration, c.use));
        std::string log;
        EXPECT_EQ(c.ok, initLogged(program, log)) << c.declaration << "\n" << log;
        size_t at = 0;
        for (const std::string& line : c.lines) {
            // Advancing one past each match makes two identical expected lines, as in the
            // two-bad-names case, match two distinct log lines.
            at = log.find("ERROR: " + line, at);
            ASSERT_NE(std::string::npos, at) << "missing or out of order: " << line << "\n" << log;
            ++at;
        }
        if (c.ok) {
            // A successful init must log nothing at all.
            EXPECT_EQ("", log) << c.declaration;
        }
        // Every case, failed ones included, still expects a GL program after init.
        EXPECT_TRUE(program.glProgram);
    }
}

TEST_F(Programs, BareSamplerNameGivesOnlyTheFailureLine) {
    GLProgram program(
        plainVertex, fragmentWith("uniform sampler2D s_texture;", "texture(s_texture, vec2(0.5))"));
    std::string log;
    EXPECT_FALSE(initLogged(program, log));
    // Unlike s_texture7, a sampler name with no digits gets no slot-range complaint, only the
    // failure line from gl/GLProgram.cpp.
    EXPECT_NE(std::string::npos, log.find("Failed to find known uniform by name s_texture"));
    EXPECT_EQ(std::string::npos, log.find("Used uniform")) << log;
    EXPECT_NE(std::string::npos, log.find("(gl/GLProgram.cpp)"));
}

// Attributes follow the same rule: a_position is unknown and fails, while the ma_ prefix is
// accepted. The log string is reused because initLogged overwrites it.
TEST_F(Programs, UnknownAttributesFailToo) {
    const std::string vertex =
        "#version 150 core\nin vec4 a_position;\nvoid main() { gl_Position = a_position; }\n";
    GLProgram program(vertex, plainFragment);
    std::string log;
    EXPECT_FALSE(initLogged(program, log));
    EXPECT_NE(std::string::npos, log.find("Failed to find known attrib by name a_position")) << log;

    const std::string manual =
        "#version 150 core\nin vec4 ma_position;\nvoid main() { gl_Position = ma_position; }\n";
    GLProgram manualProgram(manual, plainFragment);
    EXPECT_TRUE(initLogged(manualProgram, log)) << log;
}

TEST_F(Programs, MalformedLightNamesAreRejectedWithoutReadingPastThem) {
    GLProgram program(plainVertex, plainFragment);
    struct Case {
        const char* name;
        const char* message;
    };
    // u_light[0 lacks its closing bracket, and u_light[0] has no member after it. The index -1
    // falls below the light range, just as 7 fell above the sampler range.
    const Case cases[] = {
        {"u_light[0", "uniform with name u_light[0 has invalid name"},
        {"u_light[0]", "Invalid u_light[ member "},
        {"u_light[-1].colour", "Used uniform u_light[-1].colour, but can only have 4 u_light["},
    };
    for (const Case& c : cases) {
        const std::string log =
            captureStdout([&] { GLProgramProbe::setHandle(program, "uniform", c.name, 3); });
        EXPECT_NE(std::string::npos, log.find(c.message)) << log;
        EXPECT_NE(std::string::npos,
                  log.find(std::string("Failed to find known uniform by name ") + c.name));
    }
    // Each malformed name counts one error, and the count accumulates across calls on the same
    // program. No light's colour handle leaves -1.
    EXPECT_EQ(3, program.numHandleErrors);
    for (const LightHandles& light : program.u_light) EXPECT_EQ(-1, light.colour);
}

TEST_F(Programs, SetHandleStoresByNameWhateverTheKind) {
    GLProgram program(plainVertex, plainFragment);
    // The kind does not decide where a location goes: an "attrib" call with a uniform's name still
    // fills u_cameraMatrix.
    GLProgramProbe::setHandle(program, "attrib", "u_cameraMatrix", 5);
    GLProgramProbe::setHandle(program, "uniform", "u_light[2].viewMatrix", 6);
    GLProgramProbe::setHandle(program, "uniform", "u_material.specularExp", 7);
    GLProgramProbe::setHandle(program, "uniform", "s_texture3", 8);
    GLProgramProbe::setHandle(program, "uniform", "s_textureX", 9);  // no digits: slot 0
    EXPECT_EQ(5, program.u_cameraMatrix);
    EXPECT_EQ(6, program.u_light[2].viewMatrix);
    EXPECT_EQ(7, program.u_material.specularExp);
    EXPECT_EQ(8, program.s_texture[3]);
    EXPECT_EQ(9, program.s_texture[0]);
    // None of these names count as errors, s_textureX included.
    EXPECT_EQ(0, program.numHandleErrors);
}

TEST_F(Programs, ReservedSamplerSlotsMustBeDeclared) {
    GLProgram program(plainVertex, fragmentWith("uniform sampler2D s_texture0;",
                                                "texture(s_texture0, vec2(0.5))"));
    // addTexture hands out slots in order, 0 then 1. At init, each reserved slot needs a matching
    // active s_textureN, so reserving slot 1 without declaring s_texture1 fails.
    EXPECT_EQ(0, program.addTexture());
    EXPECT_EQ(1, program.addTexture());
    std::string log;
    EXPECT_FALSE(initLogged(program, log));
    EXPECT_NE(std::string::npos, log.find("ERROR: No s_texture1 found in program")) << log;
}

TEST_F(Programs, LightsAreResolvedOnlyAsFarAsTheShaderDeclaresThem) {
    const std::string fragment =
        fragmentWith("struct L { vec4 position; vec3 colour; }; uniform L u_light[2];",
                     "u_light[0].position + u_light[1].position + vec4(u_light[1].colour, 0.0)");
    GLProgram program(plainVertex, fragment);
    std::string log;
    ASSERT_TRUE(initLogged(program, log)) << log;
    // Only the light elements the shader actually uses are resolved. u_light[2] and u_light[3]
    // stay at -1, the value every unresolved handle keeps.
    EXPECT_GE(program.u_light[0].position, 0);
    EXPECT_GE(program.u_light[1].position, 0);
    EXPECT_GE(program.u_light[1].colour, 0);
    EXPECT_EQ(-1, program.u_light[2].position);
    EXPECT_EQ(-1, program.u_light[3].position);
}

TEST_F(Programs, StandardMaterialsResolveTheWholeLightingInterface) {
    MaterialRegistry registry;
    const GLMaterial general = createGeneralMaterial(registry);
    const GLMaterial colour = createColourMaterial(registry), flat = createFlatMaterial(registry);
    const GLMaterial overlay = createOverlayMaterial(registry);
    // Creating a material only registers its program. The GL program appears when registry.build()
    // runs, and that build must log nothing.
    EXPECT_FALSE(general.program->glProgram) << "built with the registry's other programs";
    EXPECT_EQ("", captureStdout([&] { registry.build(); }));
    const GLProgram* p = general.program;
    EXPECT_GE(p->a_vertexPos, 0);
    EXPECT_GE(p->a_vertexNormal, 0);
    EXPECT_GE(p->a_colour, 0);
    EXPECT_GE(p->u_projectionMatrix, 0);
    EXPECT_GE(p->u_cameraMatrix, 0);
    EXPECT_GE(p->u_objectPositionMatrix, 0);
    // One light, which may be a projector; the renderer gives it no more.
    const LightHandles& l = p->u_light[0];
    // For the general material every member of light 0 resolves, projector fields included, while
    // lights 1 to 3 stay at -1.
    for (int32_t location : {l.flags, l.position, l.direction, l.viewMatrix, l.colour, l.ambient,
                             l.s_projTexture, l.projColour})
        EXPECT_GE(location, 0);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(-1, p->u_light[i].position) << "light " << i;
    EXPECT_GE(p->u_material.diffuse, 0);
    EXPECT_GE(p->u_material.specular, 0);
    EXPECT_GE(p->u_material.specularExp, 0);
    EXPECT_EQ(0, general.numTextures);
    EXPECT_EQ(GL_TRIANGLES, general.drawMode);

    for (const GLMaterial* m : {&colour, &flat}) {
        EXPECT_GE(m->program->a_vertexPos, 0);
        EXPECT_GE(m->program->a_colour, 0);
        EXPECT_GE(m->program->u_objectPositionMatrix, 0);
    }
    EXPECT_GE(overlay.program->a_vertexPos, 0);
    EXPECT_GE(overlay.program->a_colour, 0);
    // The overlay program has no projection matrix, so that handle stays -1.
    EXPECT_EQ(-1, overlay.program->u_projectionMatrix);

    SkyBox sky;
    // createSkyProgram gives the sky texture slot 0 and a brightness handle, and its program
    // resolves with no handle errors and no log.
    EXPECT_EQ("", captureStdout([&] { createSkyProgram(registry, sky); }));
    EXPECT_EQ(0, sky.slot);
    EXPECT_GE(sky.mu_brightness, 0);
    EXPECT_GE(sky.program->s_texture[0], 0);
    EXPECT_GE(sky.program->a_vertexPos, 0);
    EXPECT_EQ(0, sky.program->numHandleErrors);
}

// Runs `body` in a scratch directory holding a glsl/ folder with the given files.
void inShaderDir(const std::vector<std::pair<std::string, std::string>>& files) {
    // The process id in the name keeps concurrent test processes apart. Changing the working
    // directory makes the relative glsl/ paths resolve into this folder for the rest of the
    // process.
    const auto dir =
        std::filesystem::temp_directory_path() / ("velkaro-glsl-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "glsl");
    // Each ofstream is a temporary, so every file is flushed and closed before the next one is
    // written; an empty list leaves glsl/ empty.
    for (const auto& [name, text] : files) std::ofstream(dir / "glsl" / name) << text;
    std::filesystem::current_path(dir);
}

TEST_F(Programs, FactoriesExitWhenTheirShadersDoNotBuild) {
    // The death-test pattern is matched against stderr, hence the ON_STDERR wrapper. The first
    // body fails the name check while the registry builds, and the log must show the failure line
    // and then the error count.
    EXPECT_EXIT(
        ON_STDERR({
            inShaderDir({{"Colour.vertex.glsl", plainVertex},
                         {"Colour.fragment.glsl", fragmentWith("uniform vec4 u_time;", "u_time")}});
            MaterialRegistry registry;
            createColourMaterial(registry);
            registry.build();
        }),
        testing::ExitedWithCode(1),
        "Failed to find known uniform by name u_time.*\n.*1 errors initializing handles");
    // With an empty glsl/ folder, creating the general material already exits with code 1, before
    // any build runs.
    EXPECT_EXIT(ON_STDERR({
                    inShaderDir({});
                    MaterialRegistry registry;
                    createGeneralMaterial(registry);
                }),
                testing::ExitedWithCode(1), "Failed to open glsl/General.vertex.glsl");
}

// A shader read from files tells which file and line its first error is in, whether that
// is its own or one it includes, before or after the include, beside another include, and
// with defines.
TEST_F(Programs, CompileErrorsNameTheFileAndLineTheyAreIn) {
    // Files are written under absolute paths and read with readShaderSource, which resolves
    // #include relative to the including file's folder. Error locations refer to the real file and
    // its own line numbers, not to lines in the combined text.
    const auto dir =
        std::filesystem::temp_directory_path() / ("velkaro-glsl-lines-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "part");
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    const std::string part =
        write("part/Colour.glsl", "// colours\n\nvec4 tint() { return vec4(1.0); }\n");
    const std::string brokenPart =
        write("part/Broken.glsl", "// colours\n\nvec4 tint() { return nonsense; }\n");
    const std::string fragment = write("Shape.fragment.glsl",
                                       "#version 150 core\n"
                                       "// a shape\n"
                                       "#include \"part/Colour.glsl\"\n"
                                       "out vec4 c;\n"
                                       "void main() { c = tint(); }\n"
                                       "float broken() { return missing; }\n");
    const std::string includesBroken = write("Broken.fragment.glsl",
                                             "#version 150 core\n"
                                             "#include \"part/Broken.glsl\"\n"
                                             "out vec4 c;\n"
                                             "void main() { c = tint(); }\n");
    // Two files side by side, the error in the second: its lines come after the first's.
    const std::string brokenShade =
        write("part/Shade.glsl", "// shading\nfloat shade() { return missing; }\n");
    const std::string includesTwo = write("Two.fragment.glsl",
                                          "#version 150 core\n"
                                          "#include \"part/Colour.glsl\"\n"
                                          "#include \"part/Shade.glsl\"\n"
                                          "out vec4 c;\n"
                                          "void main() { c = tint() * shade(); }\n");
    const struct {
        std::string file;
        std::vector<std::string> defines;
        std::string where;
    } cases[] = {
        {fragment, {}, fragment + " line 6: "},
        {fragment, {"ONE", "TWO"}, fragment + " line 6: "},
        {includesBroken, {}, brokenPart + " line 3: "},
        {includesTwo, {}, brokenShade + " line 2: "},
    };
    for (const auto& c : cases) {
        GLProgram program(shaderText(plainVertex),
                          readShaderSource(DataFolder(), c.file, c.defines));
        std::string log;
        EXPECT_FALSE(initLogged(program, log));
        EXPECT_NE(std::string::npos, log.find("ERROR: Could not compile shader 35632:\n")) << log;
        EXPECT_NE(std::string::npos, log.find("ERROR: The first error is at " + c.where)) << log;
    }
    // The program knows every file it was made of, includes too.
    GLProgram program(shaderText(plainVertex), readShaderSource(DataFolder(), fragment));
    // The file a source was read from comes first, followed by the file it includes.
    EXPECT_EQ(program.files(), (std::vector<std::string>{fragment, part}));
}

TEST_F(Programs, FifthSamplerSlotIsAnAssertion) {
    GLProgram program(plainVertex, plainFragment);
    for (int i = 0; i < 4; ++i) program.addTexture();
    // Slots 0 to 3 fit, so the fifth call trips the assertion on s_texture_count.
    EXPECT_DEATH(program.addTexture(), "this->s_texture_count < 4.*gl/GLProgram");
}

TEST_F(Programs, UsingAnUninitialisedProgramIsAnAssertion) {
    GLProgram program(plainVertex, plainFragment);
    // use() asserts that init has produced a GL program.
    EXPECT_DEATH(program.use(), "this->glProgram > 0");
}

}  // namespace

namespace {

// A program rebuilt from its files as they are now, includes too: its names are resolved
// afresh and the old GL program goes. One that fails says where and keeps drawing as before;
// fixing the file brings the rebuild.
TEST_F(Programs, ReloadRebuildsFromTheFilesAndKeepsTheProgramWhenTheyFail) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("velkaro-glsl-reload-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "part");
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    const std::string vertex = write("Plain.vertex.glsl", plainVertex);
    const std::string camera =
        "uniform mat4 u_cameraMatrix;\nvec4 tint() { return u_cameraMatrix[0]; }\n";
    const std::string part = write("part/Tint.glsl", camera);
    const std::string fragment = write("Shape.fragment.glsl",
                                       "#version 150 core\n"
                                       "#include \"part/Tint.glsl\"\n"
                                       "out vec4 c;\n"
                                       "void main() { c = tint(); }\n");
    // Both sources are read from files, which is what lets reload read them again from disk.
    GLProgram program(readShaderSource(DataFolder(), vertex),
                      readShaderSource(DataFolder(), fragment));
    std::string log;
    ASSERT_TRUE(initLogged(program, log)) << log;
    // The raw GL name is kept so the test can later check that it was deleted.
    const GLuint first = program.glProgram.get();
    EXPECT_GE(program.u_cameraMatrix, 0);
    EXPECT_EQ(program.u_projectionMatrix, -1);

    // Swapping the uniform in the include shows that names are resolved afresh: the old handle
    // drops back to -1 and the new one resolves.
    write("part/Tint.glsl",
          "uniform mat4 u_projectionMatrix;\nvec4 tint() { return u_projectionMatrix[0]; }\n");
    std::string error;
    ASSERT_TRUE(program.reload(DataFolder(), error)) << error;
    EXPECT_NE(program.glProgram.get(), first);
    EXPECT_FALSE(glIsProgram(first)) << "the old program is deleted";
    EXPECT_EQ(program.u_cameraMatrix, -1);
    EXPECT_GE(program.u_projectionMatrix, 0);
    EXPECT_EQ(program.files(), (std::vector<std::string>{vertex, fragment, part}));
    const GLuint second = program.glProgram.get();

    // There are three kinds of failure. A compile error is reported by file and line. An
    // unreadable include names the including line and the resolved path. A bad name lists every
    // file of the program. rfind at position 0 checks that each error starts with its expected
    // text.
    const struct {
        std::string tint;
        std::string error;
    } failures[] = {
        {"vec4 tint() { return nonsense; }\n", part + " line 1: "},
        {"#include \"Absent.glsl\"\n", part + " line 1 includes " + (dir / "part").string() +
                                           "/Absent.glsl, which cannot be read"},
        {"uniform vec4 bogus;\nvec4 tint() { return bogus; }\n",
         vertex + ", " + fragment + ", " + part + ": names outside the convention"},
    };
    for (const auto& f : failures) {
        write("part/Tint.glsl", f.tint);
        error.clear();
        bool rebuilt = true;
        captureStdout([&] { rebuilt = program.reload(DataFolder(), error); });
        EXPECT_FALSE(rebuilt);
        EXPECT_EQ(error.rfind(f.error, 0), 0u) << error;
        // A failed reload keeps both the previous GL program and the handles already resolved for
        // it.
        EXPECT_EQ(program.glProgram.get(), second) << "the previous program draws on";
        EXPECT_GE(program.u_projectionMatrix, 0);
    }

    write("part/Tint.glsl", camera);
    ASSERT_TRUE(program.reload(DataFolder(), error)) << error;
    // Restoring the include rebuilds the program and deletes the one it replaces. glGetError then
    // shows no GL error pending from the whole sequence.
    EXPECT_FALSE(glIsProgram(second)) << "the program it replaces is deleted";
    EXPECT_GE(program.u_cameraMatrix, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    std::filesystem::remove_all(dir);
}

}  // namespace
