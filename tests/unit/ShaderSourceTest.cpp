/*
 * Exercises the GLSL reader. readShaderSource follows #include lines relative to the including
 * file's folder and puts one #define per name after the #version line. For every output line it
 * records which file and line the text came from, and a missing or looping include ends the
 * process. rereadShaderSource reports the same faults through an error string and an empty result.
 * ShaderSource::locate uses the recorded origins to trace the first error of a compiler log back
 * to a file and line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "gl/ShaderSource.h"
#include "support/StdoutToStderr.h"
#include "util/DataFolder.h"

namespace {

class ShaderFiles : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("velkaro-shaders-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "inc");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the file is complete before its
    // full path is returned.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    std::filesystem::path dir;
};

TEST_F(ShaderFiles, IncludesNestAndDefinesFollowTheVersionLine) {
    const std::string inner = write("inc/Inner.glsl", "float inner;\n");
    // Outer names "Inner.glsl" and it is found in inc/, beside Outer, while Main names
    // inc/Outer.glsl from its own folder.
    const std::string outer = write("inc/Outer.glsl", "// outer\n#include \"Inner.glsl\"\n");
    const std::string main = write(
        "Main.glsl",
        "// a comment first\n#version 150 core\n#include \"inc/Outer.glsl\"\nvoid main() {}\n");
    const ShaderSource source = readShaderSource(DataFolder(), main, {"ONE", "TWO"});
    // The include lines themselves vanish from the text, and the comment before #version stays
    // ahead of the defines.
    EXPECT_EQ(source.text,
              "// a comment first\n#version 150 core\n#define ONE\n#define TWO\n"
              "// outer\nfloat inner;\nvoid main() {}\n");
    // Files are listed in the order first opened; a file's position here is its index in origins.
    EXPECT_EQ(source.files, (std::vector<std::string>{main, outer, inner}));
    // Every line of the text knows its file and line.
    const std::vector<std::pair<int, int>> origins = {{0, 1}, {0, 2}, {-1, 0}, {-1, 0},
                                                      {1, 1}, {2, 1}, {0, 4}};
    ASSERT_EQ(source.origins.size(), origins.size());
    for (size_t i = 0; i < origins.size(); ++i) {
        EXPECT_EQ(source.origins[i].file, origins[i].first) << i;
        EXPECT_EQ(source.origins[i].line, origins[i].second) << i;
    }
}

TEST_F(ShaderFiles, WithoutAVersionLineTheDefinesComeFirst) {
    // The blank first line stays ahead of the define, and the missing final newline is added in
    // both results.
    const std::string main = write("Bare.glsl", "\nvoid main() {}");
    EXPECT_EQ(readShaderSource(DataFolder(), main, {"ONE"}).text,
              "\n#define ONE\nvoid main() {}\n");
    EXPECT_EQ(readShaderSource(DataFolder(), main).text, "\nvoid main() {}\n");
}

TEST_F(ShaderFiles, AMissingOrRecursiveIncludeIsFatalAndNamesTheIncluder) {
    const std::string missing =
        write("Missing.glsl", "#version 150 core\n#include \"inc/None.glsl\"\n");
    // The line number is counted in the includer. The message's second line carries the "Failed to
    // open" error for the included file.
    EXPECT_EXIT(ON_STDERR(readShaderSource(DataFolder(), missing)), testing::ExitedWithCode(1),
                "ERROR: " + missing + " line 2 includes .*/inc/None.glsl.*\n.*Failed to open");
    write("inc/A.glsl", "#include \"B.glsl\"\n");
    write("inc/B.glsl", "\n#include \"A.glsl\"\n");
    const std::string loop = write("Loop.glsl", "#include \"inc/A.glsl\"\n");
    EXPECT_EXIT(ON_STDERR(readShaderSource(DataFolder(), loop)), testing::ExitedWithCode(1),
                "inc/B.glsl line 2 includes .*inc/A.glsl, which is already being included");
}

// Read again while being edited, the same files are no reason to end the program.
TEST_F(ShaderFiles, ReadAgainAMissingOrRecursiveIncludeIsAnError) {
    write("inc/A.glsl", "#include \"B.glsl\"\n");
    write("inc/B.glsl", "\n#include \"A.glsl\"\n");
    const std::string inc = (dir / "inc").string();
    const struct {
        std::string file, text, error;
    } cases[] = {
        {"Missing.glsl", "#version 150 core\n#include \"inc/None.glsl\"\n",
         " line 2 includes " + inc + "/None.glsl, which cannot be read"},
        {"Loop.glsl", "#include \"inc/A.glsl\"\n",
         inc + "/B.glsl line 2 includes " + inc + "/A.glsl, which is already being included"},
    };
    for (const auto& c : cases) {
        const std::string path = write(c.file, c.text);
        std::string error;
        // An empty optional is the failure; the message is written into error.
        EXPECT_FALSE(rereadShaderSource(DataFolder(), path, {}, error)) << c.file;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(rereadShaderSource(DataFolder(), (dir / "Gone.glsl").string(), {}, error));
    // A main file that cannot be read is named alone, with no includer or line.
    EXPECT_EQ(error, (dir / "Gone.glsl").string() + " cannot be read");
    const std::string fine = write("Fine.glsl", "#version 150 core\n#include \"inc/B.glsl\"\n");
    // B is rewritten after Fine.glsl but before the read, which ends the loop; the reread must
    // then equal readShaderSource's text.
    write("inc/B.glsl", "float b;\n");
    const std::optional<ShaderSource> read = rereadShaderSource(DataFolder(), fine, {"ONE"}, error);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, readShaderSource(DataFolder(), fine, {"ONE"}).text);
}

TEST_F(ShaderFiles, TheFirstErrorOfACompilerLogIsTracedToItsFileAndLine) {
    const std::string inner = write("inc/Inner.glsl", "float a;\nfloat b;\n");
    const std::string main =
        write("Main.glsl", "#version 150 core\n#include \"inc/Inner.glsl\"\nvoid main() {}\n");
    const ShaderSource source = readShaderSource(DataFolder(), main, {"ONE"});
    // Text lines: 1 #version, 2 #define, 3 float a, 4 float b, 5 main.
    const struct {
        const char* log;
        std::string where;
    } cases[] = {
        {"0:4(3): error: `b' redeclared\n0:5(1): error: later",
         inner + " line 2: error: `b' redeclared"},
        {"0:2(1): warning: unused\n0:5(7): error: main", main + " line 3: error: main"},
        {"ERROR: 0:3: 'a' : undeclared identifier", inner + " line 1: 'a' : undeclared identifier"},
        {"0(5) : error C0000: syntax error", main + " line 3: error C0000: syntax error"},
        {"0:2(1): error: in a define", ""},
        {"0:99(1): error: past the end", ""},
        {"error without a place", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(source.locate(c.log), c.where) << c.log;
    EXPECT_EQ(shaderText("void main() {}").locate("0:1(1): error: x"), "");
}

}  // namespace
