/*
 * Checks how Screenshots names and writes PNG pictures. A name carries the time to the millisecond
 * and, from the second copy on, a number. Saving the same frame again takes the next free name
 * instead of overwriting. A folder missing at construction ends the process, while one removed
 * later only makes save return an empty string and log an error. Each test works in a fresh folder
 * that TearDown deletes with its contents.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "demo/Screenshots.h"
#include "image/ImageData.h"
#include "support/CapturedStdout.h"
#include "support/StdoutToStderr.h"
#include "util/DemoClock.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for each test, gone with it.
class ScreenshotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X's and creates the folder, returning null on failure; the ASSERT
        // then skips the test body.
        char name[] = "/tmp/velkaro-shots-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string folder;
};

TEST_F(ScreenshotsTest, NamedByTheTimeThatSeekLandsOnTheirFrameWith) {
    EXPECT_EQ(Screenshots::name(0, 1), "velkaro-000.000.png");
    EXPECT_EQ(Screenshots::name(3798 * DemoClock::framePeriod, 1), "velkaro-063.300.png");
    // 62 frames at 60 a second are 1.0333 s, written 1.034: the name rounds up, so its millisecond
    // is not before the frame's start.
    EXPECT_EQ(Screenshots::name(62 * DemoClock::framePeriod, 1), "velkaro-001.034.png");
    EXPECT_EQ(Screenshots::name(DemoClock::length, 3), "velkaro-145.467-3.png");
}

// A picture taken again of the same frame gets a name of its own; what is saved decodes to
// the picture's pixels.
TEST_F(ScreenshotsTest, SavesEveryPictureWithoutReplacingOne) {
    ImageData picture;
    picture.width = 3;
    picture.height = 2;
    picture.channels = 3;
    picture.pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    const Screenshots shots(folder.c_str());
    CapturedStdout quiet;
    const std::string first = shots.save(picture, 63.3);
    // Changing a pixel between the saves lets the check on the first file show it kept its old
    // contents.
    picture.pixels[0] = 0;
    const std::string second = shots.save(picture, 63.3);
    EXPECT_EQ(first, folder + "/velkaro-063.300.png");
    EXPECT_EQ(second, folder + "/velkaro-063.300-2.png");
    EXPECT_EQ(loadImage(first.c_str(), 3).pixels[0], 255);
    EXPECT_EQ(loadImage(second.c_str(), 3).pixels, picture.pixels);
}

TEST_F(ScreenshotsTest, AFolderThatCannotTakeThemIsSaidSo) {
    const std::string missing = folder + "/missing";
    // The child moves its standard output onto standard error first, because a death test matches
    // only standard error.
    EXPECT_EXIT((redirectStdoutToStderr(), Screenshots(missing.c_str())),
                ::testing::ExitedWithCode(1),
                "^ERROR: Cannot save screenshots in " + missing + ": No such file or directory");

    // A folder gone since: the picture is not saved, the studio goes on.
    const Screenshots shots(folder.c_str());
    fs::remove_all(folder);
    ImageData picture;
    picture.width = picture.height = 1;
    picture.channels = 3;
    picture.pixels = {1, 2, 3};
    CapturedStdout captured;
    // An empty string is the failure result; the error line goes to standard output.
    EXPECT_EQ(shots.save(picture, 1), "");
    EXPECT_NE(captured.text().find("ERROR: Cannot save the screenshot " + folder +
                                   "/velkaro-001.000.png: No such file or directory"),
              std::string::npos);
}

}  // namespace
