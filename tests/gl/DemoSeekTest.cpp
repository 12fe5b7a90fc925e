// Seeking: the whole demo advanced without drawing, as -seek does it.
#include <epoxy/gl.h>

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

std::vector<unsigned char> drawnPixels(DemoFrames& frames, double time) {
    frames.draw(time);
    std::vector<unsigned char> pixels(64 * 36 * 4);
    glReadPixels(0, 0, 64, 36, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// A snapshot put back makes the demo play on exactly as it did from there: across a scene's
// steps, a hand-over to the next scene and the nested scenes it drives, and after frames
// that were drawn, not only advanced.
TEST_F(DemoSeekTest, ARestoredSnapshotPlaysTheSameFramesAgain) {
    CapturedStdout quiet;
    DemoFrames frames(64, 36);
    const struct {
        double from, to;
    } stretches[] = {{5, 8}, {22, 24}, {52, 56}, {83, 86}, {130, 145.4}};
    for (const auto& s : stretches) {
        const double from = frames.demo->skipTo(frames.nextFrame, s.from);
        frames.nextFrame = from;
        const Demo::Snapshot snapshot = frames.demo->snapshot();
        const double middle = (s.from + s.to) / 2;
        const std::vector<unsigned char> firstMiddle = drawnPixels(frames, middle);
        const std::vector<unsigned char> firstEnd = drawnPixels(frames, s.to);
        const double after = frames.nextFrame;
        frames.demo->restore(snapshot);
        frames.nextFrame = from;
        EXPECT_EQ(drawnPixels(frames, middle), firstMiddle) << s.from << " to " << middle;
        EXPECT_EQ(drawnPixels(frames, s.to), firstEnd) << s.from << " to " << s.to;
        EXPECT_EQ(frames.nextFrame, after);
    }
}

}  // namespace
