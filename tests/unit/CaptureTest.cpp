#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/CapturedStdout.h"
#include "support/StdoutToStderr.h"
#include "video/Capture.h"
#include "video/CaptureProgress.h"

namespace {

// A file name that a shell would split, expand, run or read as an option.
const std::string nastyName = "-a b'c;$(touch pwned) \"q\".mp4";

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> splitNul(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c)
            word += c;
        else
            words.push_back(word), word.clear();
    }
    return words;
}

// Runs `command` in a fresh directory and returns what it printed.
std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
    return out;
}

std::string freshDir(const std::string& name) {
    // Per process: CTest runs tests in parallel.
    std::string dir = ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
    EXPECT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    return dir;
}

// A stand-in encoder that records its arguments and everything it reads.
std::string writeFakeEncoder(const std::string& dir) {
    std::string path = dir + "/fake-encoder";
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.args\"\ncat > \"$0.frames\"\n";
    EXPECT_EQ(chmod(path.c_str(), 0755), 0);
    return path;
}

TEST(CaptureArguments, NoCaptureFileCreatesNothingAndSaysNothing) {
    CapturedStdout captured;
    EXPECT_EQ(Capture::create(1280, 720, nullptr), nullptr);
    EXPECT_EQ(captured.text(), "");
}

TEST(CaptureCommand, EncoderArgumentsForA720pWindow) {
    std::vector<std::string> expected = {
        "ffmpeg",   "-xerror", "-r",     "60",       "-f", "rawvideo",    "-pix_fmt", "rgba", "-s",
        "1280x720", "-i",      "-",      "-threads", "0",  "-c:v",        "libx264",  "-y",   "-vf",
        "vflip",    "-preset", "medium", "-crf",     "23", "file:out.mp4"};
    EXPECT_EQ(Capture::encoderArguments(1280, 720, "out.mp4"), expected);
}

TEST(CaptureCommand, APresetChangesOnlyTheEncodersSpeed) {
    std::vector<std::string> expected = Capture::encoderArguments(1280, 720, "out.mp4");
    std::replace(expected.begin(), expected.end(), std::string("medium"), std::string("veryfast"));
    EXPECT_EQ(Capture::encoderArguments(1280, 720, "out.mp4", "veryfast"), expected);
    EXPECT_EQ(Capture::encoderArguments(256, 144, "seek.y4m", "veryfast"),
              Capture::encoderArguments(256, 144, "seek.y4m"));
}

TEST(CaptureCommand, Y4mFileGetsUncompressedFramesToCompareFrameForFrame) {
    std::vector<std::string> expected = {
        "ffmpeg", "-xerror", "-r",      "60",       "-f",      "rawvideo",     "-pix_fmt",
        "rgba",   "-s",      "256x144", "-i",       "-",       "-threads",     "0",
        "-y",     "-vf",     "vflip",   "-pix_fmt", "yuv444p", "file:seek.y4m"};
    EXPECT_EQ(Capture::encoderArguments(256, 144, "seek.y4m"), expected);
    // Only the extension counts.
    EXPECT_EQ(Capture::encoderArguments(256, 144, "y4m")[14], "-c:v");
}

TEST(CaptureCommand, LoggedCommandQuotesOnlyWhatNeedsIt) {
    std::string line = Capture::commandLine(Capture::encoderArguments(640, 360, nastyName));
    EXPECT_EQ(
        line,
        "ffmpeg -xerror -r 60 -f rawvideo -pix_fmt rgba -s 640x360 -i - -threads 0 -c:v libx264 "
        "-y -vf vflip -preset medium -crf 23 'file:-a b'\\''c;$(touch pwned) \"q\".mp4'");
}

TEST(CaptureCommand, LoggedCommandSplitsBackIntoTheSameWordsInAShell) {
    for (const std::string& name : {nastyName, std::string("plain.mp4"), std::string("it's"),
                                    std::string("`id`&|<>*?~#!\\ \t end"), std::string("")}) {
        std::vector<std::string> args = Capture::encoderArguments(2, 2, name);
        std::string dir = freshDir("quote");
        std::string printed =
            run("cd '" + dir + "' && printf '%s\\0' " + Capture::commandLine(args));
        EXPECT_EQ(splitNul(printed), args) << name;
        EXPECT_EQ(run("ls -A '" + dir + "'"), "") << "the shell ran something for " << name;
    }
}

TEST(CaptureFrames, FrameSizeIsFourBytesPerPixel) {
    std::unique_ptr<Capture> c = quietly(
        [&] { return Capture::create(1280, 720, "x.mp4", Capture::defaultPreset, "true"); });
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->frameBytes(), 3686400u);
    EXPECT_EQ(c->pixels.size(), 3686400u);
    EXPECT_EQ(c->time, 0.0);
    c->close();
}

TEST(CaptureFrames, EncoderGetsTheFileAsOneArgumentAndEveryFrameInOrder) {
    std::string dir = freshDir("fake");
    std::string encoder = writeFakeEncoder(dir);

    CapturedStdout captured;
    std::unique_ptr<Capture> c =
        Capture::create(3, 2, nastyName.c_str(), Capture::defaultPreset, encoder.c_str());
    ASSERT_NE(c, nullptr);
    std::string expectedFrames;
    double times[3];
    for (int f = 0; f < 3; ++f) {
        for (size_t i = 0; i < c->pixels.size(); ++i)
            c->pixels[i] = static_cast<unsigned char>(f * 50 + i);
        expectedFrames.append(c->pixels.begin(), c->pixels.end());
        times[f] = c->writeFrame();
    }
    EXPECT_TRUE(c->close());
    std::string log = captured.text();

    EXPECT_EQ(times[0], 0.016666666666666666);
    EXPECT_EQ(times[2], 0.016666666666666666 + 0.016666666666666666 + 0.016666666666666666);
    EXPECT_EQ(readAll(encoder + ".frames"), expectedFrames);
    std::vector<std::string> expectedArgs =
        Capture::encoderArguments(3, 2, nastyName, Capture::defaultPreset, encoder);
    expectedArgs.erase(expectedArgs.begin());
    EXPECT_EQ(splitNul(readAll(encoder + ".args")), expectedArgs);
    EXPECT_TRUE(WIFEXITED(c->encoderStatus) && WEXITSTATUS(c->encoderStatus) == 0);
    EXPECT_EQ(log, "INFO:  Will capture to " + nastyName +
                       "               (video/Capture.cpp)\n"
                       "INFO:  Using capture command: " +
                       Capture::commandLine(Capture::encoderArguments(
                           3, 2, nastyName, Capture::defaultPreset, encoder)) +
                       "               (video/Capture.cpp)\n");
}

TEST(CaptureFrames, SixtyFramesAdvanceTheClockByOneSecond) {
    std::string encoder = writeFakeEncoder(freshDir("sixty"));
    std::unique_ptr<Capture> c = quietly(
        [&] { return Capture::create(2, 2, "x.mp4", Capture::defaultPreset, encoder.c_str()); });
    double t = 0;
    for (int i = 0; i < 60; ++i) t = c->writeFrame();
    EXPECT_NEAR(t, 1.0, 1e-12);
    c->close();
}

TEST(CaptureFrames, EncoderThatFailsToFinishTheFileIsReported) {
    // An encoder that takes every frame and then fails, so only its exit status tells. (One
    // that exits without reading, like false, may be gone before the frame is written: that
    // is the fatal write failure instead, and made this test fail now and then.)
    const std::string encoder = freshDir("failing") + "/failing-encoder";
    std::ofstream(encoder) << "#!/bin/sh\ncat > /dev/null\nexit 1\n";
    ASSERT_EQ(chmod(encoder.c_str(), 0755), 0);
    CapturedStdout captured;
    std::unique_ptr<Capture> c =
        Capture::create(2, 2, "x.mp4", Capture::defaultPreset, encoder.c_str());
    c->writeFrame();
    EXPECT_FALSE(c->close());
    const std::string log = captured.text();
    EXPECT_NE(log.find("ERROR: Capture command failed with exit status 1"), std::string::npos)
        << log;
}

TEST(CaptureFramesDeathTest, EncoderThatExitedEndsTheProgramWithAMessage) {
    auto writeToGoneEncoder = [&] {
        redirectStdoutToStderr();
        // Larger than a pipe's buffer, so the write meets the closed read end.
        std::unique_ptr<Capture> c =
            Capture::create(512, 512, "x.mp4", Capture::defaultPreset, "true");
        for (int i = 0; i < 10; ++i) c->writeFrame();
    };
    EXPECT_EXIT(writeToGoneEncoder(), ::testing::ExitedWithCode(1),
                "ERROR: Failed to write to capture pipe! +\\(video/Capture.cpp\\)");
}

TEST(CaptureFramesDeathTest, FileThatCannotBeWrittenIsFatalBeforeTheEncoderStarts) {
    const std::string dir = freshDir("unwritable");
    const struct {
        std::string file, reason;
    } cases[] = {
        {dir, "Is a directory"},
        {dir + "/no such folder/x.mp4", "No such file or directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT((redirectStdoutToStderr(),
                     Capture::create(4, 4, c.file.c_str(), Capture::defaultPreset, "true")),
                    ::testing::ExitedWithCode(1),
                    "ERROR: Cannot write the capture file " + c.file + ": " + c.reason)
            << c.file;
    }
}

TEST(CaptureFramesDeathTest, MissingEncoderProgramIsFatalAtStart) {
    EXPECT_EXIT((redirectStdoutToStderr(),
                 Capture::create(4, 4, "x.mp4", Capture::defaultPreset, "velkaro-no-such-encoder")),
                ::testing::ExitedWithCode(1),
                "ERROR: Failed to open pipe to capture command: No such file or directory");
}

// The real encoder, fed a few frames under a name that needs quoting and starts with '-'.
TEST(CaptureEncoder, FfmpegWritesExactlyTheNamedFile) {
    std::string dir = freshDir("ffmpeg");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    CapturedStdout captured;
    std::unique_ptr<Capture> c = Capture::create(32, 16, nastyName.c_str());
    for (int f = 0; f < 5; ++f) {
        std::fill(c->pixels.begin(), c->pixels.end(), static_cast<unsigned char>(f * 40));
        c->writeFrame();
    }
    c->close();
    captured.text();
    ASSERT_EQ(chdir(cwd), 0);

    EXPECT_EQ(run("ls -A '" + dir + "'"), nastyName + "\n");
    EXPECT_TRUE(WIFEXITED(c->encoderStatus) && WEXITSTATUS(c->encoderStatus) == 0);
    std::string path = dir + "/" + nastyName;
    std::vector<std::string> argv = {
        "ffprobe",       "-v",
        "error",         "-count_frames",
        "-show_entries", "stream=width,height,r_frame_rate,nb_read_frames",
        "-of",           "csv=p=0",
        "file:" + path};
    EXPECT_EQ(run(Capture::commandLine(argv)), "32,16,60/1,5\n");
}

}  // namespace

TEST(CaptureProgressLine, ShareOfTheDemoRateAndTimeLeft) {
    // Half the demo done at 30 frames per second: the other 72.725 s are 4363.5 frames.
    EXPECT_EQ(CaptureProgress::format(72.725, 30), " 50.0%    30.0 fps  2:25 left");
    EXPECT_EQ(CaptureProgress::format(0, 120), "  0.0%   120.0 fps  1:13 left");
    // Past the end (a later start scene never gets there, the last frames may overshoot).
    EXPECT_EQ(CaptureProgress::format(146, 60), "100.0%    60.0 fps  0:00 left");
    // Before the first rate is known only the share is shown.
    EXPECT_EQ(CaptureProgress::format(0.5, 0), "  0.3%");
}
