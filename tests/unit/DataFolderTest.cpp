/*
 * Tests how the demo finds the folder that holds its data and shaders. searchPath lists candidate
 * folders: a chosen folder alone, or else the program's folder and then an install path relative
 * to it. firstMissing, choose and find check candidates against a list of required files, and path
 * resolves names inside the chosen folder. When no folder is complete, choose ends the program
 * with a message naming each folder and what it lacks, while find returns an empty string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/StdoutToStderr.h"
#include "util/DataFolder.h"

namespace fs = std::filesystem;

namespace {

// Files that every candidate must hold; their order decides which missing file is reported first.
const std::vector<std::string> files = {"data/music.ogg", "data/sky/top.png", "glsl/A.glsl"};

// A fresh folder of the running test's own (tests run in parallel) holding `present` of
// `files`.
std::string folderWith(const std::string& name, const std::vector<std::string>& present) {
    const fs::path folder = fs::path(testing::TempDir()) / "DataFolderTest" /
                            testing::UnitTest::GetInstance()->current_test_info()->name() / name;
    // Cleared first, so files left by an earlier run of the same test cannot make a folder look
    // complete.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& file : present) {
        fs::create_directories((folder / file).parent_path());
        std::ofstream(folder / file) << "x";
    }
    return folder.string();
}

TEST(DataFolder, VelkaroDataAloneOrElseTheProgramsFolderThenTheInstallsNormalised) {
    const std::string cwd = fs::current_path().string();
    struct Case {
        const char* chosen;
        std::vector<std::string> folders;
    };
    // A chosen folder is used alone, made absolute against the working folder, with .. resolved
    // and any trailing slash dropped; without one, the program's folder comes first, then the
    // install path resolved against it.
    const Case cases[] = {
        {nullptr, {"/opt/demo/bin", "/opt/demo/share/velkaro"}},
        {"", {"/opt/demo/bin", "/opt/demo/share/velkaro"}},  // set but empty: not set
        {"/srv/assets/", {"/srv/assets"}},
        {"/srv/x/../assets", {"/srv/assets"}},
        {"assets", {cwd + "/assets"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFolder::searchPath(c.chosen, "/opt/demo/bin", "../share/velkaro"), c.folders)
            << (c.chosen ? c.chosen : "unset");
}

TEST(DataFolder, TheFirstFolderHoldingEveryFileIsChosen) {
    const std::string partial = folderWith("partial", {"data/music.ogg", "glsl/A.glsl"});
    const std::string complete = folderWith("complete", files);
    const std::string other = folderWith("other", files);
    EXPECT_EQ(DataFolder::firstMissing(partial, files), "data/sky/top.png");
    EXPECT_EQ(DataFolder::firstMissing(complete, files), "");
    // The first complete folder in the list wins, even when a later one is complete too.
    EXPECT_EQ(DataFolder::choose({partial, complete, other}, files), complete);
    EXPECT_EQ(DataFolder::choose({other, complete}, files), other);
    EXPECT_EQ(DataFolder::find({partial, complete}, files), complete);
    // find reports that no folder is complete with an empty string instead of ending the program.
    EXPECT_EQ(DataFolder::find({partial}, files), "");
}

TEST(DataFolder, NoCompleteFolderEndsTheProgramNamingEachFolderAndWhatItLacks) {
    const std::string empty = folderWith("empty", {});
    const std::string partial = folderWith("partial", {"data/music.ogg", "data/sky/top.png"});
    // A folder named as the file would be is no file.
    fs::create_directories(fs::path(partial) / "glsl/A.glsl");
    // A folder that does not exist is reported as such rather than by its missing files.
    const std::string absent = empty + "/absent";
    EXPECT_EXIT(ON_STDERR(DataFolder::choose({empty, partial, absent}, files)),
                testing::ExitedWithCode(1),
                "ERROR: No folder holds the demo's data/ and glsl/ \\(3 files\\); looked in " +
                    empty + " \\(without data/music.ogg\\), " + partial +
                    " \\(without glsl/A.glsl\\), " + absent + " \\(no such folder\\)");
}

TEST(DataFolder, NamesAreReadInsideTheFolderUnlessAbsoluteOrInTheWorkingFolder) {
    const DataFolder installed("/usr/share/velkaro");
    EXPECT_EQ(installed.path("data/music.ogg"), "/usr/share/velkaro/data/music.ogg");
    // Absolute names pass through unchanged, and a default DataFolder leaves names relative to the
    // working folder.
    EXPECT_EQ(installed.path("/tmp/fuzz/input.png"), "/tmp/fuzz/input.png");
    EXPECT_EQ(DataFolder().path("glsl/A.glsl"), "glsl/A.glsl");
}

}  // namespace
