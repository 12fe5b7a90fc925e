#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/CapturedStdout.h"
#include "support/StdoutToStderr.h"
#include "util/DemoClock.h"
#include "util/FrameRateCheck.h"
#include "util/IOUtil.h"
#include "util/Letterbox.h"
#include "util/Log.h"

namespace {

std::string tempFile(const std::string& name, const std::string& contents) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

TEST(Log, LinesHaveTagMessageAndSourceTrailer) {
    CapturedStdout captured;
    LOG_INFO("a %d", 1);
    LOG_WARN("b");
    LOG_ERROR("c %s", "x");
    EXPECT_EQ(captured.text(),
              "INFO:  a 1               (unit/ShellTest.cpp)\n"
              "WARN:  b               (unit/ShellTest.cpp)\n"
              "ERROR: c x               (unit/ShellTest.cpp)\n");
}

TEST(Log, FatalExitsWithStatusOne) {
    EXPECT_EXIT(LOG_FATAL("gone %d", 7), testing::ExitedWithCode(1), "");
}

TEST(IOUtil, ReadsBytesUnchangedIncludingEmptyFiles) {
    EXPECT_TRUE(readFileBytes(tempFile("empty", "").c_str()).empty());

    const std::vector<unsigned char> crlf = readFileBytes(tempFile("crlf", "a\r\nb\0c").c_str());
    // The literal stops at the NUL written by the stream.
    EXPECT_EQ(std::string(crlf.begin(), crlf.end()), "a\r\nb");

    EXPECT_EQ(readFile(tempFile("text", "line 1\nline 2\n")), "line 1\nline 2\n");
}

TEST(IOUtil, MissingFilesAreFatalAndNamed) {
    EXPECT_EXIT(ON_STDERR(readFileBytes("no/such/file")), testing::ExitedWithCode(1),
                "ERROR: Failed to stat no/such/file");
    EXPECT_EXIT(ON_STDERR(readFile("no/such/file")), testing::ExitedWithCode(1),
                "ERROR: Failed to open no/such/file");
}

TEST(FrameRateCheck, WarnsOncePerSecondWithTheFramesCounted) {
    FrameRateCheck check;
    CapturedStdout captured;
    check.countFrame(0.5);
    check.countFrame(1.5);  // crosses into second 1 with 2 frames counted
    check.countFrame(2.5);  // and into second 2 with 1
    const std::string log = captured.text();
    EXPECT_NE(log.find("WARN:  [  1.500000] Missed target FPS of 60: 2"), std::string::npos) << log;
    EXPECT_NE(log.find("WARN:  [  2.500000] Missed target FPS of 60: 1"), std::string::npos) << log;

    // A second of exactly 60 frames is quiet; a frame at exactly 2.0 belongs to second 2.
    FrameRateCheck steady;
    EXPECT_EQ(captureStdout([&] {
                  for (int i = 1; i <= DemoClock::framesPerSecond; ++i)
                      steady.countFrame(i / static_cast<double>(DemoClock::framesPerSecond));
              }),
              "");
    EXPECT_EQ(steady.lastSecond, 1);
}

// A run that seeked reports exactly what a run from the beginning reports from there on.
// The capture clock's rounding leaves a few seconds with 59 or 61 frames: 136 s is one.
TEST(FrameRateCheck, AfterASeekReportsAsTheWholeRunWould) {
    auto warnings = [](FrameRateCheck check, double from) {
        CapturedStdout captured;
        for (double t = 0; t < 140; t = DemoClock::next(t))
            if (t >= from) check.countFrame(t);
        return captured.text();
    };
    const std::string whole = warnings(FrameRateCheck(), 0);
    const size_t late = whole.find("WARN:  [136.");
    ASSERT_NE(late, std::string::npos) << whole;
    EXPECT_EQ(warnings(FrameRateCheck::after(130.5), 130.5), whole.substr(late));
}

// At every rate the demo runs from 0 to its length; a time lands on the frame at or before
// it, and a time past the length on the last frame.
TEST(DemoClock, EveryRateHasTheFramesOfTheDemosLength) {
    struct Case {
        int rate, frames;
        double time, landed;
    };
    const Case cases[] = {
        {60, 8729, 22.41, 22.4},      {24, 3492, 100.15, 100.125}, {30, 4365, 145.47, 4364 / 30.0},
        {100, 14547, 145.47, 145.46}, {240, 34913, 0.004, 0},      {1, 146, 145.99, 145},
    };
    for (const Case& c : cases) {
        const DemoClock::Rate rate{c.rate};
        EXPECT_EQ(rate.frames(), c.frames) << c.rate;
        EXPECT_NEAR(rate.frameAtOrBefore(c.time), c.landed, 1e-9) << c.rate;
        EXPECT_NEAR(rate.frameAtOrBefore(DemoClock::length), (c.frames - 1) * rate.period(), 1e-9)
            << c.rate;
    }
}

TEST(Letterbox, SixteenByNineBandAcrossTheWidth) {
    struct Case {
        int w, h, y, height;
    };
    const Case cases[] = {{1024, 768, 96, 576},
                          {1280, 720, 0, 720},
                          {1920, 1200, 60, 1080},
                          {2560, 1080, -180, 1440}};
    for (const Case& c : cases) {
        const Letterbox band = Letterbox::across(c.w, c.h);
        EXPECT_EQ(band.x, 0);
        EXPECT_EQ(band.width, c.w);
        EXPECT_EQ(band.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(band.height, c.height) << c.w << "x" << c.h;
    }
}

}  // namespace
