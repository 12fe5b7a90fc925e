// Seeking: the whole demo advanced without drawing, as -seek does it.
#include <epoxy/gl.h>

#include <string>
#include <utility>
#include <vector>

#include "demo/Demo.h"
#include "support/CapturedStdout.h"
#include "support/DemoFrames.h"
#include "util/DemoClock.h"

namespace {

class DemoSeekTest : public GLTest {};

// Scenes move without touching GL: a seek through every frame of the demo draws nothing,
// binds nothing and leaves the clear colour alone, and lands on the last frame at or
// before the time asked for, a frame the capture clock reaches from 0.
TEST_F(DemoSeekTest, AdvancingTheWholeDemoTouchesNoGLState) {
    CapturedStdout captured;
    DemoFrames frames(64, 36);
    const std::string construction = captured.text();

    const GLfloat sentinel[4] = {0.25f, 0.5f, 0.75f, 1};
    glClearColor(sentinel[0], sentinel[1], sentinel[2], sentinel[3]);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    double landed = 0;
    const std::string log = captureStdout([&] { landed = frames.demo->seek(DemoClock::length); });

    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(clear[i], sentinel[i]);
    GLint program = -1, framebuffer = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(framebuffer, 0);

    // The last frame is still to be drawn, by the last scene.
    EXPECT_NEAR(landed, DemoClock::length, 1e-4);  // the length is kept to 0.1 ms
    EXPECT_EQ(frames.demo->currentIndex(), Demo::numScenes - 1);
    EXPECT_NE(log.find("Scene step 9 @ 83.95"), std::string::npos) << log;
}

TEST_F(DemoSeekTest, LandsOnTheLastFrameAtOrBeforeTheTimeAskedFor) {
    CapturedStdout quiet;
    DemoFrames frames(64, 36);
    struct Case {
        double asked, frame;
    };
    // Sixty additions of the frame period make 1.0000000000000013 s: still the frame "at 1".
    const Case cases[] = {{0, 0},     {0.01, 0},    {1.0 / 60, 1.0 / 60}, {0.99, 59.0 / 60},
                          {1.0, 1.0}, {52.0, 52.0}, {52.009, 52.0}};
    double frameTime = 0;
    for (const Case& c : cases) {
        frameTime = frames.demo->skipTo(frameTime, c.asked);
        EXPECT_NEAR(frameTime, c.frame, 1e-9) << c.asked;
    }
}

}  // namespace

namespace {

// Large enough that a letter, a tile or a cube put back a little wrong changes pixels.
constexpr int width = 128, height = 72;

std::vector<unsigned char> drawnPixels(DemoFrames& frames, double time) {
    frames.draw(time);
    std::vector<unsigned char> pixels(width * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// A snapshot put back makes the demo play on exactly as it did from there, whatever it played
// in between. Snapshots are taken in every scene (with the patterns, the credits and the
// nested scenes they project) and across every hand-over, while the demo plays through once
// with a few frames of each stretch drawn. Each is then put back, first in reverse order (each
// into a demo that has played on past it, the first into one that reached the end), then into
// a demo put back to the first stretch (behind it), and the same frames must be drawn again.
TEST_F(DemoSeekTest, ARestoredSnapshotPlaysTheSameFramesAgain) {
    struct Stretch {
        double from, to;
        Demo::Snapshot snapshot;
        double firstFrame = 0;
        std::vector<std::vector<unsigned char>> pictures;
    };
    std::vector<Stretch> stretches;
    for (const auto& [from, to] : std::vector<std::pair<double, double>>{
             {1.5, 4.5},     // the shiver, the wipe and the cube on the card
             {11.3, 12.2},   // the chevrons, flying through the card
             {19.1, 21.5},   // the chessboard on the clouds
             {23.05, 24.5},  // from the hand-over to the second scene
             {25.5, 32},     // the chessboard's burst, the rings, the square
             {35, 41},       // the honeycomb cleared by the tunnel, the scan, the lines
             {44, 50.5},     // the wedge and its pieces, the tumbles
             {50.6, 53.6},   // the lattice on the cubes and its hand-over
             {57, 60},       // the sweep and the wave
             {70, 76.5},     // the light shafts and the credits
             {83.8, 86},     // the cut to white and the hand-over to the bridge
             {127, 131},     // the flash and the cut
             {133, 145.47},  // the jitter and the burst to the end
         })
        stretches.push_back({from, to, {}, 0, {}});

    const std::vector<std::string> differing = quietly([&] {
        DemoFrames frames(width, height);
        // One moment at the start of a stretch, one in its middle and its last frame.
        const auto drawStretch = [&](const Stretch& s) {
            std::vector<std::vector<unsigned char>> pictures;
            for (double t : {s.from, (s.from + s.to) / 2, s.to})
                pictures.push_back(drawnPixels(frames, t));
            return pictures;
        };
        for (Stretch& s : stretches) {
            s.firstFrame = frames.demo->skipTo(frames.nextFrame, s.from);
            frames.nextFrame = s.firstFrame;
            s.snapshot = frames.demo->snapshot();
            s.pictures = drawStretch(s);
        }
        std::vector<std::string> differing;
        const auto replay = [&](const Stretch& s) {
            frames.demo->restore(s.snapshot);
            frames.nextFrame = s.firstFrame;
            if (drawStretch(s) != s.pictures)
                differing.push_back(std::to_string(s.from) + " to " + std::to_string(s.to));
        };
        for (auto s = stretches.rbegin(); s != stretches.rend(); ++s) replay(*s);
        for (const Stretch& s : stretches) {
            frames.demo->restore(stretches.front().snapshot);
            replay(s);
        }
        return differing;
    });
    EXPECT_TRUE(differing.empty()) << ::testing::PrintToString(differing);
}

}  // namespace
