/*
 * Tests Capture, which starts an encoder process and writes raw RGBA frames to it, together with
 * CaptureFormat's reading of output names and CaptureProgress's progress line. The argument tests
 * compare encoderArguments word for word. They also check that commandLine quotes those words so
 * that a shell splits them back unchanged and runs nothing. The frame tests hand create a shell
 * script that saves its arguments NUL-separated and its input verbatim, then compare both with
 * what was sent. The death tests check that an unwritable file, a missing program or an encoder
 * that has exited ends the process with code 1 and a message. One test runs the real ffmpeg and
 * ffprobe.
 */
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
#include "video/CaptureFormat.h"
#include "video/CaptureProgress.h"

namespace {

// A file name that a shell would split, expand, run or read as an option.
const std::string nastyName = "-a b'c;$(touch pwned) \"q\".mp4";

std::string readAll(const std::string& path) {
    // Binary mode returns the frame bytes unchanged.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Undoes printf '%s\0'. Each word ends at a NUL, so an empty argument gives an empty word, and
// trailing text without a NUL is dropped.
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
    // popen passes the command to /bin/sh, so the text is shell syntax. Only standard output is
    // read, and the exit status from pclose is ignored.
    FILE* p = popen(command.c_str(), "r");
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
    return out;
}

std::string freshDir(const std::string& name) {
    // Per process: CTest runs tests in parallel.
    std::string dir = ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
    // The directory is quoted with single quotes. rm -rf first removes anything left by an earlier
    // run under the same pid and name.
    EXPECT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    return dir;
}

Capture::Settings settings(const std::string& file) {
    // Only the output file is set, and every other field keeps its default. The expected argument
    // lists spell those defaults out: rate 60, preset medium and crf 23.
    Capture::Settings settings;
    settings.file = file;
    return settings;
}

// A stand-in encoder that records its arguments and everything it reads.
std::string writeFakeEncoder(const std::string& dir) {
    std::string path = dir + "/fake-encoder";
    // The script writes each argument followed by a NUL to <script>.args and copies its standard
    // input to <script>.frames, so a test can read both back after close. $0 is the script's own
    // path.
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.args\"\ncat > \"$0.frames\"\n";
    EXPECT_EQ(chmod(path.c_str(), 0755), 0);
    return path;
}

TEST(CaptureArguments, NoCaptureFileCreatesNothingAndSaysNothing) {
    CapturedStdout captured;
    EXPECT_EQ(Capture::create(1280, 720, Capture::Settings()), nullptr);
    EXPECT_EQ(captured.text(), "");
}

TEST(CaptureCommand, EncoderArgumentsForA720pWindow) {
    // The output name carries the file: prefix, so ffmpeg reads it as a local path even when it
    // starts with '-'.
    std::vector<std::string> expected = {
        "ffmpeg",  "-xerror", "-r",       "60",  "-f",          "rawvideo", "-pix_fmt",
        "rgba",    "-s",      "1280x720", "-i",  "-",           "-threads", "0",
        "-y",      "-map",    "0:v",      "-vf", "vflip",       "-c:v",     "libx264",
        "-preset", "medium",  "-crf",     "23",  "file:out.mp4"};
    EXPECT_EQ(Capture::encoderArguments(1280, 720, settings("out.mp4")), expected);
}

TEST(CaptureCommand, PresetCrfAndRateChangeOnlyTheirOwnWords) {
    std::vector<std::string> expected = Capture::encoderArguments(1280, 720, settings("out.mp4"));
    // std::replace swaps every equal word. This works because medium, 23 and 60 each appear
    // exactly once in the default list.
    std::replace(expected.begin(), expected.end(), std::string("medium"), std::string("veryfast"));
    std::replace(expected.begin(), expected.end(), std::string("23"), std::string("0"));
    std::replace(expected.begin(), expected.end(), std::string("60"), std::string("24"));
    Capture::Settings changed = settings("out.mp4");
    changed.preset = "veryfast";
    changed.crf = 0;
    changed.rate = {24};
    EXPECT_EQ(Capture::encoderArguments(1280, 720, changed), expected);
}

// The sound is the music from the first frame's time to the end of the last frame, cut
// short with the frames; a .y4m has none, a picture sequence has it beside, numbered as
// its first picture.
TEST(CaptureCommand, SoundIsTheMusicOfTheFramesTime) {
    Capture::Settings sound = settings("out.mp4");
    sound.music = "/data/dither3.ogg";
    sound.rate = {30};
    sound.firstFrame = 10;
    sound.lastFrame = 12;  // 61 frames of 1/30 s
    const std::vector<std::string> mp4 = Capture::encoderArguments(64, 36, sound);
    const std::vector<std::string> input = {"-i", "-", "-i", "file:/data/dither3.ogg"};
    EXPECT_NE(std::search(mp4.begin(), mp4.end(), input.begin(), input.end()), mp4.end());
    // start is firstFrame in seconds. duration is 61 frames × 1/30 s = 2.033333, printed with six
    // decimals.
    const std::string stretch = "atrim=start=10.000000:duration=2.033333";
    EXPECT_NE(std::find_if(
                  mp4.begin(), mp4.end(),
                  [&](const std::string& word) { return word.find(stretch) != std::string::npos; }),
              mp4.end());
    // -shortest, placed just before the output name, cuts the sound to the length of the frames.
    EXPECT_EQ(std::vector<std::string>(mp4.end() - 2, mp4.end()),
              (std::vector<std::string>{"-shortest", "file:out.mp4"}));

    sound.file = "out.y4m";
    const std::vector<std::string> y4m = Capture::encoderArguments(64, 36, sound);
    // A .y4m output has no music input at all.
    EXPECT_EQ(std::find(y4m.begin(), y4m.end(), "file:/data/dither3.ogg"), y4m.end());

    sound.file = "frames/f%05d.png";
    const std::vector<std::string> png = Capture::encoderArguments(64, 36, sound);
    // The pictures are numbered from firstFrame × rate = 10 × 30 = 300. The sound file beside them
    // takes that number through the %05d field.
    const std::vector<std::string> pictures = {"-start_number", "300", "-f", "image2",
                                               "file:frames/f%05d.png"};
    EXPECT_NE(std::search(png.begin(), png.end(), pictures.begin(), pictures.end()), png.end());
    EXPECT_EQ(png.back(), "file:frames/f00300.wav");
}

TEST(CaptureCommand, LoggedCommandQuotesOnlyWhatNeedsIt) {
    // Only the last word needs quoting. Inside single quotes each ' becomes '\'' (close, escaped
    // quote, reopen), while $(...), ; and double quotes stay literal.
    std::string line =
        Capture::commandLine(Capture::encoderArguments(640, 360, settings(nastyName)));
    EXPECT_EQ(line,
              "ffmpeg -xerror -r 60 -f rawvideo -pix_fmt rgba -s 640x360 -i - -threads 0 -y "
              "-map 0:v -vf vflip -c:v libx264 -preset medium -crf 23 "
              "'file:-a b'\\''c;$(touch pwned) \"q\".mp4'");
}

TEST(CaptureCommand, LoggedCommandSplitsBackIntoTheSameWordsInAShell) {
    for (const std::string& name : {nastyName, std::string("plain.mp4"), std::string("it's"),
                                    std::string("`id`&|<>*?~#!\\ \t end"), std::string("")}) {
        std::vector<std::string> args = Capture::encoderArguments(2, 2, settings(name));
        std::string dir = freshDir("quote");
        std::string printed =
            run("cd '" + dir + "' && printf '%s\\0' " + Capture::commandLine(args));
        EXPECT_EQ(splitNul(printed), args) << name;
        EXPECT_EQ(run("ls -A '" + dir + "'"), "") << "the shell ran something for " << name;
    }
}

TEST(CaptureFrames, FrameSizeIsFourBytesPerPixel) {
    std::unique_ptr<Capture> c =
        quietly([&] { return Capture::create(1280, 720, settings("x.mp4"), "true"); });
    ASSERT_NE(c, nullptr);
    // 1280 × 720 pixels × 4 bytes = 3686400.
    EXPECT_EQ(c->frameBytes(), 3686400u);
    EXPECT_EQ(c->pixels.size(), 3686400u);
    EXPECT_EQ(c->time, 0.0);
    c->close();
}

TEST(CaptureFrames, EncoderGetsTheFileAsOneArgumentAndEveryFrameInOrder) {
    std::string dir = freshDir("fake");
    std::string encoder = writeFakeEncoder(dir);

    CapturedStdout captured;
    std::unique_ptr<Capture> c = Capture::create(3, 2, settings(nastyName), encoder.c_str());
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

    // writeFrame returns the clock after the frame. The expected value adds three steps of 1/60
    // one at a time, so an exact double comparison holds.
    EXPECT_EQ(times[0], 0.016666666666666666);
    EXPECT_EQ(times[2], 0.016666666666666666 + 0.016666666666666666 + 0.016666666666666666);
    EXPECT_EQ(readAll(encoder + ".frames"), expectedFrames);
    std::vector<std::string> expectedArgs =
        Capture::encoderArguments(3, 2, settings(nastyName), encoder);
    // The first word is the program path, which the script sees as $0 rather than in "$@". The
    // remaining words must arrive intact, with the awkward name as one word.
    expectedArgs.erase(expectedArgs.begin());
    EXPECT_EQ(splitNul(readAll(encoder + ".args")), expectedArgs);
    // encoderStatus holds the wait status set by close. The macros check for a normal exit with
    // code 0.
    EXPECT_TRUE(WIFEXITED(c->encoderStatus) && WEXITSTATUS(c->encoderStatus) == 0);
    // create logs two lines: the raw file name and the quoted command line, each followed by
    // padding and the source file name.
    EXPECT_EQ(log, "INFO:  Will capture to " + nastyName +
                       "               (video/Capture.cpp)\n"
                       "INFO:  Using capture command: " +
                       Capture::commandLine(
                           Capture::encoderArguments(3, 2, settings(nastyName), encoder)) +
                       "               (video/Capture.cpp)\n");
}

TEST(CaptureFrames, SixtyFramesAdvanceTheClockByOneSecond) {
    std::string encoder = writeFakeEncoder(freshDir("sixty"));
    std::unique_ptr<Capture> c =
        quietly([&] { return Capture::create(2, 2, settings("x.mp4"), encoder.c_str()); });
    double t = 0;
    for (int i = 0; i < 60; ++i) t = c->writeFrame();
    // Sixty additions of 1/60 reach 1 only within rounding, which is why the tolerance is 1e-12.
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
    std::unique_ptr<Capture> c = Capture::create(2, 2, settings("x.mp4"), encoder.c_str());
    c->writeFrame();
    // close returns false when the encoder's exit status is not 0, and it logs that status.
    EXPECT_FALSE(c->close());
    const std::string log = captured.text();
    EXPECT_NE(log.find("ERROR: Capture command failed with exit status 1"), std::string::npos)
        << log;
}

TEST(CaptureFramesDeathTest, EncoderThatExitedEndsTheProgramWithAMessage) {
    auto writeToGoneEncoder = [&] {
        // The death-test regex is matched against stderr, so the log printed to stdout is moved
        // there first.
        redirectStdoutToStderr();
        // Larger than a pipe's buffer, so the write meets the closed read end.
        std::unique_ptr<Capture> c = Capture::create(512, 512, settings("x.mp4"), "true");
        // Each frame is 512 × 512 × 4 = 1048576 bytes, and ten such frames keep writing after true
        // has exited.
        for (int i = 0; i < 10; ++i) c->writeFrame();
    };
    EXPECT_EXIT(writeToGoneEncoder(), ::testing::ExitedWithCode(1),
                "ERROR: Failed to write to capture pipe! +\\(video/Capture.cpp\\)");
}

TEST(CaptureFramesDeathTest, FileThatCannotBeWrittenIsFatalBeforeTheEncoderStarts) {
    const std::string dir = freshDir("unwritable");
    // Each path is paired with the system's error text for it. true would accept any arguments, so
    // the failure can only come from the file check.
    const struct {
        std::string file, reason;
    } cases[] = {
        {dir, "Is a directory"},
        {dir + "/no such folder/x.mp4", "No such file or directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT((redirectStdoutToStderr(), Capture::create(4, 4, settings(c.file), "true")),
                    ::testing::ExitedWithCode(1),
                    "ERROR: Cannot write the capture file " + c.file + ": " + c.reason)
            << c.file;
    }
}

TEST(CaptureFramesDeathTest, MissingEncoderProgramIsFatalAtStart) {
    // A program name that cannot be found fails when the pipe is opened, with the system's error
    // text.
    EXPECT_EXIT((redirectStdoutToStderr(),
                 Capture::create(4, 4, settings("x.mp4"), "velkaro-no-such-encoder")),
                ::testing::ExitedWithCode(1),
                "ERROR: Failed to open pipe to capture command: No such file or directory");
}

// The real encoder, fed a few frames under a name that needs quoting and starts with '-'.
TEST(CaptureEncoder, FfmpegWritesExactlyTheNamedFile) {
    std::string dir = freshDir("ffmpeg");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The working directory changes so that the relative name lands in the fresh directory. It is
    // restored before the checks that follow.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    CapturedStdout captured;
    std::unique_ptr<Capture> c = Capture::create(32, 16, settings(nastyName));
    for (int f = 0; f < 5; ++f) {
        std::fill(c->pixels.begin(), c->pixels.end(), static_cast<unsigned char>(f * 40));
        c->writeFrame();
    }
    c->close();
    captured.text();
    ASSERT_EQ(chdir(cwd), 0);

    // ls -A shows exactly one entry, the named file, so the name was neither split nor taken as an
    // option.
    EXPECT_EQ(run("ls -A '" + dir + "'"), nastyName + "\n");
    EXPECT_TRUE(WIFEXITED(c->encoderStatus) && WEXITSTATUS(c->encoderStatus) == 0);
    std::string path = dir + "/" + nastyName;
    std::vector<std::string> argv = {
        "ffprobe",       "-v",
        "error",         "-count_frames",
        "-show_entries", "stream=width,height,r_frame_rate,nb_read_frames",
        "-of",           "csv=p=0",
        "file:" + path};
    // ffprobe prints the 32 × 16 size, the default rate of 60 per second and the 5 frames written,
    // as one CSV line.
    EXPECT_EQ(run(Capture::commandLine(argv)), "32,16,60/1,5\n");
}

}  // namespace

TEST(CaptureFormat, TheNameChoosesAndWhatCannotBeWrittenIsRefused) {
    struct Case {
        const char* file;
        bool lossless;
        CaptureFormat::Kind kind;
        const char* problem;  // the start of the message, or "" when there is none
    };
    const Case cases[] = {
        {"a.mp4", false, CaptureFormat::h264, ""},
        {"a.mkv", false, CaptureFormat::h264, ""},
        {"a", false, CaptureFormat::h264, ""},
        {"a.mkv", true, CaptureFormat::ffv1, ""},
        {"a.mov", false, CaptureFormat::prores, ""},
        {"a.y4m", false, CaptureFormat::y4m, ""},
        {"frames/f%05d.png", false, CaptureFormat::png, ""},
        {"%d.png", false, CaptureFormat::png, ""},
        {"f.png", false, CaptureFormat::png, "Invalid -capture \"f.png\": pictures need one"},
        {"f%05d-%05d.png", false, CaptureFormat::png, "Invalid -capture"},
        {"f%s.png", false, CaptureFormat::png, "Invalid -capture"},
        // A width without the zero would pad with blanks: names that sort wrongly.
        {"f%5d.png", false, CaptureFormat::png, "Invalid -capture"},
        {"a.mp4", true, CaptureFormat::ffv1,
         "-lossless writes FFV1 and FLAC into a .mkv file, not into \"a.mp4\""},
        {"f%05d.png", true, CaptureFormat::png, "-lossless writes"},
    };
    for (const Case& c : cases) {
        // rfind(prefix, 0) == 0 checks that the message starts with the expected text. An empty
        // prefix matches anything, so those cases also demand no message at all and the chosen
        // kind.
        EXPECT_EQ(CaptureFormat::problem(c.file, c.lossless).rfind(c.problem, 0), 0u)
            << c.file << ": " << CaptureFormat::problem(c.file, c.lossless);
        if (*c.problem == '\0') {
            EXPECT_EQ(CaptureFormat::problem(c.file, c.lossless), "") << c.file;
            EXPECT_EQ(CaptureFormat::of(c.file, c.lossless).kind, c.kind) << c.file;
        }
    }
}

TEST(CaptureFormat, SoundBesidePicturesIsNumberedAsTheFirstOne) {
    // The %0Nd field is replaced by the number padded to N digits, and the extension becomes .wav.
    // A number wider than N is written in full, as 123456 is in %03d.
    EXPECT_EQ(CaptureFormat::soundBeside("frames/f%05d.png", 120), "frames/f00120.wav");
    EXPECT_EQ(CaptureFormat::soundBeside("%d.png", 7), "7.wav");
    EXPECT_EQ(CaptureFormat::soundBeside("a%010d-b.png", 12345), "a0000012345-b.wav");
    EXPECT_EQ(CaptureFormat::soundBeside("f%03d.png", 123456), "f123456.wav");
}

TEST(CaptureProgressLine, ShareOfTheDemoRateAndTimeLeft) {
    // Half the demo done at 30 frames per second: the other 72.725 s are 4363.5 frames.
    EXPECT_EQ(CaptureProgress::format(72.725, 30), " 50.0%    30.0 fps  2:25 left");
    // At 120 fps the whole 145.45 s, which is 8727 frames at the default 60 per second, takes
    // 72.725 s, rounded to 1:13.
    EXPECT_EQ(CaptureProgress::format(0, 120), "  0.0%   120.0 fps  1:13 left");
    // Past the end (a later start scene never gets there, the last frames may overshoot).
    EXPECT_EQ(CaptureProgress::format(146, 60), "100.0%    60.0 fps  0:00 left");
    // Before the first rate is known only the share is shown.
    EXPECT_EQ(CaptureProgress::format(0.5, 0), "  0.3%");
    // A capture at 24 frames a second has 1745.8 frames left from the middle: 58 s at 30.
    EXPECT_EQ(CaptureProgress::format(72.725, 30, {24}), " 50.0%    30.0 fps  0:58 left");
}
