#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/CapturedStdout.h"
#include "util/DataFolder.h"
#include "util/FileWatch.h"

namespace {

using Files = std::vector<std::string>;

// What editors do to a file: write it in place, or write a copy and rename it over the file.
// Each changed file is reported once, under the folder's name as given, and only once.
TEST(FileWatch, ReportsFilesWrittenOrMovedInOncePerChange) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velkaro-watch-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "sub");
    const std::string folder = dir.string();
    FileWatch watch(DataFolder(), {folder});
    EXPECT_EQ(watch.changes(), Files{});

    std::ofstream(dir / "a.glsl") << "one";
    std::ofstream(dir / "a.glsl", std::ios::app) << "two";
    std::ofstream(dir / "sub" / "b.glsl") << "not watched";
    EXPECT_EQ(watch.changes(), Files{folder + "/a.glsl"});
    EXPECT_EQ(watch.changes(), Files{});

    std::ofstream(dir / "sub" / "c.tmp") << "copy";
    std::filesystem::rename(dir / "sub" / "c.tmp", dir / "c.glsl");
    EXPECT_EQ(watch.changes(), Files{folder + "/c.glsl"});
    std::filesystem::remove_all(dir);
}

TEST(FileWatch, AFolderThatCannotBeWatchedIsLoggedAndLeftOut) {
    CapturedStdout captured;
    FileWatch watch(DataFolder(), {"/nonexistent-velkaro-folder"});
    EXPECT_EQ(watch.changes(), Files{});
    EXPECT_NE(captured.text().find("ERROR: Cannot watch /nonexistent-velkaro-folder: "),
              std::string::npos);
}

}  // namespace
