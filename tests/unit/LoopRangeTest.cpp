#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "demo/LoopRange.h"
#include "demo/RangeRender.h"
#include "util/DemoClock.h"

namespace {

constexpr long last = LoopRange::lastFrame;

// The ends as I and O set them: an end left unset is the demo's own, and an end set across
// the other drops it. The frame after the end's is the start's; playing from beyond the
// end goes on to the demo's last frame.
TEST(LoopRange, EndsWrapAndWhatPlayingReaches) {
    LoopRange loop;
    EXPECT_FALSE(loop.set());
    EXPECT_FALSE(loop.wrapAfter(last));
    EXPECT_EQ(loop.playsUntil(100), last);

    loop.setStart(100);
    EXPECT_EQ(loop.end(), last);
    EXPECT_EQ(loop.wrapAfter(last), 100);
    loop.setEnd(130);
    EXPECT_EQ(loop.wrapAfter(130), 100);
    EXPECT_FALSE(loop.wrapAfter(129));
    EXPECT_EQ(loop.playsUntil(50), 130);   // before the range: into it, and round
    EXPECT_EQ(loop.playsUntil(130), 130);  // the end's frame, shown: wraps next
    EXPECT_EQ(loop.playsUntil(131), last);

    loop.setStart(140);  // after the end: the end goes
    EXPECT_EQ(loop.start(), 140);
    EXPECT_EQ(loop.end(), last);
    loop.setEnd(90);  // before the start: the start goes
    EXPECT_EQ(loop.start(), 0);
    EXPECT_EQ(loop.wrapAfter(90), 0);
    loop.setStart(90);  // one frame: it follows itself
    EXPECT_EQ(loop.wrapAfter(90), 90);

    loop.clear();
    EXPECT_FALSE(loop.set());
}

// Every frame's time, as the commands write it, is one that -seek and -until land on that
// frame with (the capture clock's frames, added up from 0 as a seek adds them) and that
// render-segments rounds to it.
TEST(RangeRender, EveryFramesTimeLandsOnThatFrame) {
    double frameTime = 0;
    for (long frame = 0; frame < DemoClock::frames; ++frame) {
        const std::string text = RangeRender::time(frame);
        const double time = std::strtod(text.c_str(), nullptr);
        ASSERT_LE(frameTime, time + DemoClock::rounding) << frame << " " << text;
        ASSERT_GT(DemoClock::next(frameTime), time + DemoClock::rounding) << frame << " " << text;
        ASSERT_EQ(static_cast<long>(time * DemoClock::framesPerSecond + 0.5), frame) << text;
        frameTime = DemoClock::next(frameTime);
    }
    EXPECT_EQ(RangeRender::time(62), "1.034");  // 1.0333 s: 1.033 would land on frame 61
    EXPECT_EQ(RangeRender::time(3798), "63.300");
}

TEST(RangeRender, CommandsCarryTheStudiosSizeSamplesQualityAndDataFolder) {
    RangeRender render;
    render.program = "/opt/velkaro/velkaro";
    render.width = 640;
    render.height = 360;
    render.samples = 4;
    render.first = 3798;
    render.last = 3900;
    EXPECT_EQ(render.headlessCommand(),
              "/opt/velkaro/velkaro -headless -size 640x360 -samples 4 -seek 63.300 -until 65.000 "
              "-capture velkaro-63.300-65.000.mp4");
    EXPECT_EQ(render.segmentsCommand(),
              "env VELKARO_BINARY=/opt/velkaro/velkaro scripts/render-segments.sh --size 640x360 "
              "--samples 4 --from 63.300 --until 65.000 velkaro-63.300-65.000.mp4");

    // Words with blanks quoted; the variables set through env, where a quoted one still
    // reads as a variable.
    render.program = "/home/me/my demo/velkaro";
    render.dataFolder = "/home/me/edited shaders";
    render.lowQuality = true;
    render.samples = 0;
    EXPECT_EQ(render.headlessCommand(),
              "env 'VELKARO_DATA=/home/me/edited shaders' '/home/me/my demo/velkaro' -headless "
              "-size 640x360 -samples 0 -lowq -seek 63.300 -until 65.000 -capture "
              "velkaro-63.300-65.000.mp4");
    EXPECT_EQ(render.segmentsCommand(),
              "env 'VELKARO_BINARY=/home/me/my demo/velkaro' 'VELKARO_DATA=/home/me/edited "
              "shaders' scripts/render-segments.sh --size 640x360 --samples 0 --lowq --from 63.300 "
              "--until 65.000 velkaro-63.300-65.000.mp4");
}

}  // namespace
