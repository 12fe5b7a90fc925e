/*
 * Checks image loading by writing small PNG files into a per-process temporary folder and loading
 * them back, then looking at the decoded sizes, the expansion to RGBA and the lines logged. A file
 * that cannot be decoded leaves `loadImage` with empty data but ends the process in `loadPicture`.
 * A sky folder must hold six square faces of one size, and the error names the face that breaks
 * this. `skyFolder` rebuilds the shared `sky` folder on each call, so each case sees only its own
 * faces.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/ImageData.h"
#include "image/SkyFaces.h"
#include "support/CapturedStdout.h"
#include "support/GLTestContext.h"
#include "support/StdoutToStderr.h"

namespace {

// The process id in the folder name keeps test processes running at once from writing over each
// other's files. `create_directories` does nothing if the folder already exists.
std::filesystem::path scratchDir() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("velkaro-images-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(ImageData, APictureDecodesAsRgbaRowsTopFirstAndLogsItsOwnChannels) {
    const std::string path = (scratchDir() / "grey.png").string();
    // One grey channel, 3x2 pixels, so six bytes.
    const uint8_t grey[6] = {0, 50, 100, 150, 200, 250};
    ASSERT_TRUE(writePng(path, 3, 2, 1, grey));

    ImageData image;
    // The load runs inside the capture so its log line can be searched.
    const std::string log = captureStdout([&] { image = loadPicture(path.c_str()); });
    EXPECT_NE(std::string::npos, log.find("INFO:  Loaded " + path + ": 3x2x1")) << log;
    EXPECT_EQ(3, image.width);
    EXPECT_EQ(2, image.height);
    // The picture is widened to four channels, 3*2*4 = 24 bytes, while `fileChannels` keeps the
    // file's own 1.
    EXPECT_EQ(4, image.channels);
    EXPECT_EQ(1, image.fileChannels);
    ASSERT_EQ(24u, image.pixels.size());
    for (int i = 0; i < 6; ++i) {
        // Each grey byte reappears in the red and blue places of its pixel, and alpha is filled
        // with 255.
        EXPECT_EQ(grey[i], image.pixels[4 * i]);
        EXPECT_EQ(grey[i], image.pixels[4 * i + 2]);
        EXPECT_EQ(255, image.pixels[4 * i + 3]);
    }
}

TEST(ImageData, AFileThatDoesNotDecodeIsNamedWithTheReason) {
    const std::string path = (scratchDir() / "broken.png").string();
    // Plain text under a `.png` name, so the decoder fails and logs its reason.
    std::ofstream(path) << "not a picture";
    ImageData image;
    const std::string log = captureStdout([&] { image = loadImage(path.c_str(), 2); });
    EXPECT_EQ(nullptr, image.data());
    EXPECT_NE(std::string::npos, log.find("ERROR: Cannot decode " + path + ": ")) << log;
    // For a texture it is the end of the program.
    EXPECT_EXIT(ON_STDERR(loadPicture(path.c_str())), testing::ExitedWithCode(1),
                "ERROR: Failed to load " + path);
    // A missing file gives both lines: the decode error first, then the failure that ends the
    // process.
    EXPECT_EXIT(ON_STDERR(loadPicture("/nonexistent/image.png")), testing::ExitedWithCode(1),
                "Cannot decode /nonexistent/image.png.*\n.*Failed to load /nonexistent/image.png");
}

// A sky folder of six faces of the given sizes (width, height), RGBA, grey.
std::string skyFolder(const std::vector<std::pair<int, int>>& sizes) {
    const auto dir = scratchDir() / "sky";
    // Clearing first means faces written by an earlier call do not stay behind when fewer sizes
    // are given.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const char* names[6] = {"top", "bottom", "left", "right", "front", "back"};
    // Fewer than six sizes leave the later names unwritten, which is how a missing face is
    // produced.
    for (size_t i = 0; i < sizes.size(); ++i) {
        const auto [width, height] = sizes[i];
        const std::vector<uint8_t> pixels(4 * width * height, 128);
        writePng((dir / (std::string(names[i]) + ".png")).string(), width, height, 4,
                 pixels.data());
    }
    return dir.string();
}

TEST(SkyFaces, SixSquareFacesOfOneSize) {
    const std::string folder = skyFolder({{4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}});
    const SkyFaces faces = loadSkyFaces(folder.c_str());
    // Six 4x4 faces report an edge of 4 and hold 4*4*4 = 64 bytes each.
    EXPECT_EQ(4, faces.size());
    for (const ImageData* face :
         {&faces.top, &faces.bottom, &faces.left, &faces.right, &faces.front, &faces.back}) {
        EXPECT_EQ(4, face->height);
        EXPECT_EQ(64u, face->pixels.size());
    }
}

TEST(SkyFacesDeathTest, AFaceThatCannotBeUploadedIsNamed) {
    const std::pair<int, int> four(4, 4);
    const struct {
        std::vector<std::pair<int, int>> sizes;
        std::string message;
    } cases[] = {
        {{four, four}, "Cannot decode .*/sky/left.png.*\n.*Assertion failed: cm.left != NULL"},
        {{four, four, four, {4, 2}},
         "The sky face .*/sky/right.png is 4x2: a face must be square.*\n.*"
         "Assertion failed: width == height"},
        {{four, four, four, four, {8, 8}},
         "The sky face .*/sky/front.png is 8x8: the faces before it are 4x4.*\n.*"
         "Assertion failed: cm.width == 0 \\|\\| cm.width == static_cast<uint32_t>\\(width\\)"},
    };
    // Two faces leave `left` missing. A fourth face of 4x2 makes `right` not square. A fifth face
    // of 8x8 makes `front` differ from the 4x4 faces before it.
    for (const auto& c : cases) {
        const std::string folder = skyFolder(c.sizes);
        EXPECT_DEATH(ON_STDERR(loadSkyFaces(folder.c_str())), c.message);
    }
}

}  // namespace
