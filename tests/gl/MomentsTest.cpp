// The whole demo, frame by frame at the moments that make it: every scene, every event
// the music times, every hand-over. Each moment is reached the way -seek reaches it (the
// frames before it advanced, undrawn, on the capture clock) and drawn as the window shows
// it, at 256x144. Two kinds of check:
//
// - Simple measures a person can read off the table: how bright the picture is, how much
//   it varies (a burnt-out, blank or frozen picture has no spread), and how much it moved
//   since the frame before (a stalled animation does not move; a jumping camera moves too
//   much). They say what each moment is for.
// - A reference: the frame shrunk to 64x36 cells and held against the one stored in
//   tests/gl/moments/ (support/ReferenceImage says how and within what, and how to write
//   new references when the picture is meant to change). A changed scene, a moved camera,
//   a burnt-out projection or brighter letters all fail it.
//
// With VELKARO_MOMENT_FRAMES=DIR every frame is also saved there as a full-size PNG.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "support/CapturedStdout.h"
#include "support/DemoFrames.h"
#include "support/ReferenceImage.h"
#include "util/DemoClock.h"

namespace {

constexpr int width = 256, height = 144;

struct Range {
    double low, high;
};

struct Moment {
    double time;
    const char* shows;
    Range brightness;  // mean luma, 0..255
    double spread;     // at least this luma standard deviation
    Range motion;      // mean absolute luma change from the frame before
};

const Range any{0, 255};
const Range still{0, 0.01};

// Brightness bands are wide on purpose: they say roughly what is seen (black, dark, a
// bright sky, white); the reference says exactly.
const Moment moments[] = {
    {0.0, "the picture card, the demo's first frame", {90, 200}, 40, any},
    {1.0,
     "the card, still; the clouds drift slowly behind its clear parts",
     {90, 200},
     40,
     {0, 0.2}},
    {1.6, "the card during the first shiver", {90, 200}, 40, any},
    {2.2, "the card during the diagonal wipe on field 1", {90, 200}, 40, any},
    {3.5, "the card during a flash", {90, 200}, 40, any},
    {4.4, "the card during the cube pattern", {90, 200}, 40, any},
    {6.0, "the card during the second cube window", {90, 200}, 40, any},
    {8.0, "the card during the flash series", {90, 200}, 40, any},
    {10.0, "the flight reaches the card", {60, 200}, 40, {0.5, 60}},
    {11.6, "flying through the card, chevrons on field 1", {30, 220}, 20, {0.5, 120}},
    {12.5, "bright sky, the clouds ahead", {110, 220}, 15, {0.1, 30}},
    {14.0, "the clouds drift in the sky", {110, 220}, 15, {0.1, 30}},
    {15.5, "the cube pattern projected on field 1", {100, 220}, 10, any},
    {17.5, "the second chevrons on field 1", {100, 220}, 10, any},
    {19.5, "the chessboard on field 1", {100, 220}, 10, any},
    {21.0, "in among the clouds", {90, 230}, 20, {0.1, 40}},
    {22.0, "the sky fades, the clouds glow", {30, 200}, 20, {0.1, 40}},
    {23.0, "the sky almost black", {0, 110}, 5, any},
    {23.05, "the second scene's first frame: the cubes where the clouds were", {0, 110}, 5, any},
    {24.0, "the chessboard on the cubes", {5, 150}, 10, any},
    {26.0, "the chessboard bursts", {5, 180}, 10, any},
    {27.5, "rings on the cube wall", {40, 230}, 20, any},
    {29.5, "the red square", {40, 230}, 20, any},
    {31.0, "the square squashed into a line", {40, 230}, 20, any},
    {32.0, "the diagonal wipe", {10, 200}, 15, any},
    {34.0, "the honeycomb", {5, 120}, 10, any},
    {37.5, "the tunnel", {5, 120}, 10, any},
    {40.0, "the scanned yellow hexagon", {5, 120}, 10, any},
    {41.5, "white lines down the tunnel", {5, 120}, 10, any},
    {44.0, "the red wedge", {5, 120}, 10, any},
    {45.5, "the red disc", {5, 120}, 10, any},
    {48.0, "the hexagon pieces fly apart", {5, 120}, 10, any},
    {50.8, "the lattice projected on the tumbling wall", {10, 160}, 10, any},
    {51.7, "the cubes slide into the screen", {10, 200}, 10, any},
    {52.8, "the screen shows the lattice", {10, 200}, 10, any},
    {53.25, "the screen wall standing", {10, 200}, 10, any},
    {53.3, "the second scene's last frame: the screen", {10, 200}, 10, any},
    {53.32, "the lattice scene itself, continuing the screen's picture", {10, 200}, 10, any},
    {53.9, "the camera pulls back", {10, 200}, 10, any},
    {55.0, "the flat lattice, far away", {10, 200}, 10, any},
    {56.0, "the shapes swell into depth, the background darkens", {10, 200}, 10, any},
    {58.0, "the diagonal sweep to plain shapes", {10, 200}, 10, any},
    {60.0, "the wave runs through the lavender shapes", {40, 220}, 20, {0.1, 60}},
    {62.0, "light shafts from the moving source", {40, 220}, 20, {0.1, 60}},
    {66.0, "light shafts", {40, 220}, 20, {0.1, 60}},
    {70.0, "the title's cursor and bars", {40, 220}, 20, {0.1, 60}},
    {72.5, "the title", {40, 220}, 20, {0.1, 60}},
    {75.5, "the party line", {40, 220}, 20, {0.1, 60}},
    {78.0, "the music credits", {40, 220}, 20, {0.1, 60}},
    {81.0, "the code credit", {40, 220}, 20, {0.1, 60}},
    {83.9, "the last frame of the lattice", {40, 220}, 20, any},
    {83.95, "the cut to white, the lattice scene's last frame", {245, 255}, 0, any},
    {84.0, "the bridge's first frames under a white veil", {150, 255}, 0, any},
    {85.0, "the bridge's points, upside down", {40, 220}, 20, any},
    {88.0, "the camera turns along the bridge", {40, 220}, 20, any},
    {92.7, "the first twist", {40, 220}, 20, any},
    {96.0, "the bridge from afar", {40, 220}, 10, any},
    {101.5, "under the deck", {40, 220}, 20, any},
    {104.0, "rolling along the deck", {40, 220}, 20, any},
    {110.0, "rolling along the deck", {40, 220}, 20, any},
    {116.0, "up along a tower", {40, 220}, 10, any},
    {121.0, "flying through", {40, 220}, 20, any},
    {127.45, "the white flash", {200, 255}, 0, any},
    {128.0, "after the cut, the veil clears", {40, 240}, 10, any},
    {131.0, "a twist", {40, 220}, 10, any},
    {136.0, "the points jitter", {40, 220}, 10, {0.05, 40}},
    {140.0, "the camera drifts back", {40, 220}, 10, any},
    {143.5, "the last moment before the burst", {40, 220}, 10, any},
    {144.0, "the burst, fading to white", {150, 255}, 0, any},
    {DemoClock::length, "the demo's last frame: white", {245, 255}, 0, any},
};

double luma(const uint8_t* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

double meanLuma(const Image& image) {
    double sum = 0;
    for (int i = 0; i < image.width * image.height; ++i) sum += luma(&image.rgba[4 * i]);
    return sum / (image.width * image.height);
}

double lumaSpread(const Image& image) {
    const double mean = meanLuma(image);
    double sum = 0;
    for (int i = 0; i < image.width * image.height; ++i) {
        const double d = luma(&image.rgba[4 * i]) - mean;
        sum += d * d;
    }
    return std::sqrt(sum / (image.width * image.height));
}

double motion(const Image& a, const Image& b) {
    double sum = 0;
    for (int i = 0; i < a.width * a.height; ++i)
        sum += std::fabs(luma(&a.rgba[4 * i]) - luma(&b.rgba[4 * i]));
    return sum / (a.width * a.height);
}

// The frame just drawn. Read with readPixels rather than GLTest::readBack, whose picture
// of a failed test would be the last frame read: this test keeps the frame of each failing
// moment instead, named after its time.
Image frameDrawn() { return readPixels(width, height); }

std::string momentName(const char* format, double time) {
    char name[64];
    std::snprintf(name, sizeof name, format, time);
    return name;
}

std::string referencePath(double time) {
    return GL_TEST_DIR + momentName("/moments/t%06.2f.png", time);
}

// How many failures the running test has recorded so far.
int failuresSoFar() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

class MomentsTest : public GLTest {};

TEST_F(MomentsTest, EveryMomentShowsWhatItShould) {
    const char* frameDir = std::getenv("VELKARO_MOMENT_FRAMES");
    // The demo's own log is kept out of the test's output.
    DemoFrames frames = quietly([&] { return DemoFrames(width, height); });
    std::string log;
    for (const Moment& m : moments) {
        ASSERT_FALSE(frames.demo->finished()) << "the demo ended before " << m.time;
        // The frame before the moment, for its motion; then the moment's own frame.
        const double previous =
            quietly([&] { return frames.draw(m.time - DemoClock::framePeriod); });
        const Image before = frameDrawn();
        const double at = quietly([&] { return frames.draw(m.time); });
        const Image image = frameDrawn();
        ASSERT_GT(at, previous) << m.time;
        SCOPED_TRACE(testing::Message() << m.time << " s: " << m.shows);
        const int failuresBefore = failuresSoFar();

        const double brightness = meanLuma(image), spread = lumaSpread(image),
                     moved = motion(image, before);
        EXPECT_GE(brightness, m.brightness.low);
        EXPECT_LE(brightness, m.brightness.high);
        EXPECT_GE(spread, m.spread);
        EXPECT_GE(moved, m.motion.low);
        EXPECT_LE(moved, m.motion.high);
        char line[160];
        std::snprintf(line, sizeof line,
                      "%7.2f  brightness %6.1f  spread %5.1f  motion %6.2f  %s\n", m.time,
                      brightness, spread, moved, m.shows);
        log += line;

        EXPECT_TRUE(ReferenceImage::matches(image, referencePath(m.time)));
        if (failuresSoFar() > failuresBefore) {
            std::filesystem::create_directories(GL_TEST_OUTPUT_DIR);
            const std::string path =
                GL_TEST_OUTPUT_DIR + momentName("/MomentsTest.t%06.2f.png", m.time);
            if (image.savePng(path)) std::fprintf(stderr, "What the test saw: %s\n", path.c_str());
        }
        if (frameDir != nullptr) image.savePng(frameDir + momentName("/t%06.2f.png", m.time));
    }
    // The white frame at the end of the bridge's fade is the demo's last.
    EXPECT_TRUE(frames.demo->finished());
    std::printf("%s", log.c_str());
}

}  // namespace
