/*
 * Checks how DemoOptions::parse turns an argument count and vector into the demo's settings: start
 * scene, capture file, seek and until times, run mode, launcher and encoder choices, help flags,
 * and the arguments left over for the toolkit. Every test builds its vector through Args, because
 * some parsed fields (captureFile, preset, shotsFolder, toolkitArguments) are compared as C
 * strings and must not outlive the text they were read from. Most tests walk a table of cases and
 * label each failure with the case's last argument. The death test runs each malformed line in a
 * child process and expects exit code 1 and a message matched as a regular expression.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "demo/DemoOptions.h"
#include "support/StdoutToStderr.h"

namespace {

// An argument vector that lives as long as the test needs it.
struct Args {
    // Owns the text. Once argv is built, this vector must not grow or be reassigned, because
    // moving short strings moves their buffers and would leave every pointer in argv dangling.
    std::vector<std::string> words;
    // One pointer per word, with no null entry added at the end; parse is given its size as the
    // count.
    std::vector<char*> argv;
    // Taking the vector by value lets both braced lists and case tables be passed in; non-const
    // data() gives the writable char* that a char** signature needs.
    explicit Args(std::vector<std::string> w) : words(std::move(w)) {
        for (std::string& s : words) argv.push_back(s.data());
    }
    // Where Args is a temporary, as in Args(...).parse(), it dies at the end of the full
    // expression, so those callers read only fields that hold values, never pointers into the
    // words.
    DemoOptions parse() { return DemoOptions::parse(static_cast<int>(argv.size()), argv.data()); }
};

// Only the first argument after the program name can be the scene. " -1" is read as -1 and "3rd"
// as 3, so leading blanks are skipped and trailing text is ignored. Values past int clamp instead
// of being cut to 32 bits: 4294967296 is 2^32 and would become 0, 4294967298 would become 2, and
// -4294967294 would become 2, all landing inside 0..3.
TEST(DemoOptions, StartSceneIsArgumentOneReadAsANumberWithoutWrapping) {
    struct Case {
        std::vector<std::string> args;
        int scene;
        // Whether the first argument was taken as a scene; when it is false, scene stays at 0.
        bool given;
    };
    const Case cases[] = {
        {{"velkaro"}, 0, false},
        {{"velkaro", "2"}, 2, true},
        {{"velkaro", " -1"}, -1, true},
        {{"velkaro", "3rd"}, 3, true},
        {{"velkaro", "-capture", "a.mp4"}, 0, false},
        {{"velkaro", "-seek", "10"}, 0, false},
        // Beyond int: still out of range, never wrapped around into 0..3.
        {{"velkaro", "4294967296"}, INT_MAX, true},
        {{"velkaro", "4294967298"}, INT_MAX, true},
        {{"velkaro", "-4294967294"}, INT_MIN, true},
    };
    for (const Case& c : cases) {
        const DemoOptions options = Args(c.args).parse();
        // Streaming the last argument names the failing case, because gtest does not print the
        // loop index.
        EXPECT_EQ(options.startScene, c.scene) << c.args.back();
        EXPECT_EQ(options.startSceneGiven, c.given) << c.args.back();
    }
}

// The toolkit list keeps the program name first and, in their original order, the words the demo
// does not claim. A consumed switch's value never reaches it, and two -capture in a row still
// leave nothing over. After "-title", the word "-lowq" is that switch's value, so the demo does
// not read it as its own flag.
TEST(DemoOptions, LauncherGetsOnlyWhatIsNotTheDemosOwn) {
    // FLTK prints its usage for every argument it does not know.
    struct Case {
        // toolkit lists only the expected words; the parsed list has one extra entry, a null
        // pointer, as an argv-style array needs.
        std::vector<std::string> args, toolkit;
    };
    const Case cases[] = {
        {{"velkaro"}, {"velkaro"}},
        {{"velkaro", "2", "-capture", "a.mp4", "-seek", "3", "-until", "4"}, {"velkaro"}},
        {{"velkaro", "-1", "-capture", "-capture", "a.mp4"}, {"velkaro"}},
        {{"velkaro", "1", "-geometry", "+10+10", "-capture", "a.mp4", "-scheme", "gtk+"},
         {"velkaro", "-geometry", "+10+10", "-scheme", "gtk+"}},
        // A switch's value is FLTK's too, even where it reads like one of the demo's.
        {{"velkaro", "-title", "-lowq", "-iconic"}, {"velkaro", "-title", "-lowq", "-iconic"}},
    };
    for (const Case& c : cases) {
        Args args(c.args);
        const DemoOptions options = args.parse();
        // An assertion rather than an expectation, so a wrong length ends this test before the
        // loop below indexes past the parsed list.
        ASSERT_EQ(options.toolkitArguments.size(), c.toolkit.size() + 1) << c.args.back();
        for (size_t i = 0; i < c.toolkit.size(); ++i)
            EXPECT_STREQ(options.toolkitArguments[i], c.toolkit[i].c_str()) << c.args.back();
        // The terminating entry, checked on every case, including the one where only the program
        // name is left.
        EXPECT_EQ(options.toolkitArguments.back(), nullptr);
    }
}

// Each -capture takes the word after it, and a later -capture replaces an earlier one. Every
// position is scanned, including argv[0], and a -capture followed by another -capture still ends
// up naming the word after the last one.
TEST(DemoOptions, LastCaptureFlagNamesTheFile) {
    struct Case {
        std::vector<std::string> args;
        const char* file;
    };
    const Case cases[] = {
        {{"velkaro"}, nullptr},
        {{"velkaro", "2"}, nullptr},
        {{"velkaro", "-capture", "a.mp4"}, "a.mp4"},
        {{"velkaro", "1", "-capture", "a.mp4", "-capture", "b.mp4"}, "b.mp4"},
        {{"-capture", "x.mp4"}, "x.mp4"},  // the program name is scanned too
        {{"velkaro", "-capture", "-capture", "a.mp4"}, "a.mp4"},
    };
    for (const Case& c : cases) {
        Args args(c.args);  // the file name points into it
        const DemoOptions options = args.parse();
        // A null expectation is checked by pointer. Otherwise the text is compared, because
        // captureFile points into args, not at c.file.
        if (!c.file)
            EXPECT_EQ(options.captureFile, nullptr);
        else
            EXPECT_STREQ(options.captureFile, c.file);
    }
}

// seek and until are optional values: read with * and tested as booleans. The checks do not depend
// on order, so -until may come before -seek. Equal times are accepted, and latestTime is an
// inclusive upper bound.
TEST(DemoOptions, SeekAndUntilTakeDemoSeconds) {
    Args args({"velkaro", "-until", "52.8", "-seek", "52", "-capture", "x.y4m"});
    DemoOptions options = args.parse();
    EXPECT_EQ(*options.seek, 52.0);
    EXPECT_EQ(*options.until, 52.8);
    EXPECT_STREQ(options.captureFile, "x.y4m");

    // The temporary Args is fine here: seek, until and startSceneGiven hold values, not pointers
    // into the words.
    options = Args({"velkaro", "1", "-seek", "0"}).parse();
    EXPECT_EQ(*options.seek, 0.0);
    EXPECT_FALSE(options.until);
    EXPECT_TRUE(options.startSceneGiven);

    options = Args({"velkaro", "-seek", "10", "-until", "10"}).parse();
    EXPECT_EQ(*options.until, 10.0);  // one frame
    // Without -seek, the optional stays empty rather than holding 0.
    EXPECT_FALSE(Args({"velkaro"}).parse().seek);

    // The end as messages print it is a time the options take, and "5." and ".5" are
    // decimal seconds too.
    EXPECT_EQ(DemoOptions::latestTime, 145.47);
    // latestTime is compared exactly, so the boundary accepted here is the same double the error
    // message prints.
    options = Args({"velkaro", "-seek", "145.47", "-until", "145.47"}).parse();
    EXPECT_EQ(*options.seek, 145.47);
    // A digit on only one side of the point is enough. A lone "." is refused in the death test.
    EXPECT_EQ(*Args({"velkaro", "-seek", "5."}).parse().seek, 5.0);
    EXPECT_EQ(*Args({"velkaro", "-seek", ".5"}).parse().seek, 0.5);
}

// Launcher mode is the default. size, samples and lowQuality are optional and stay empty unless
// -batch or -headless is given, since the death test refuses them alone.
TEST(DemoOptions, BatchAndHeadlessRunsTakeTheLaunchersChoicesFromTheCommandLine) {
    using Mode = DemoOptions::Mode;
    DemoOptions options = Args({"velkaro"}).parse();
    EXPECT_EQ(options.mode, Mode::launcher);
    EXPECT_FALSE(options.size || options.samples || options.lowQuality);

    options = Args({"velkaro", "-batch", "-size", "640x360", "-samples", "0", "-lowq"}).parse();
    EXPECT_EQ(options.mode, Mode::batch);
    ASSERT_TRUE(options.size);
    EXPECT_EQ(options.size->width, 640);
    EXPECT_EQ(options.size->height, 360);
    // samples holds 0 here, which is a value the user gave; on the bare command line above,
    // samples was empty and tested false.
    EXPECT_EQ(options.samples, 0);
    EXPECT_TRUE(options.lowQuality);

    // A headless run is a batch run without a window, whichever comes first.
    for (auto order : {std::vector<std::string>{"velkaro", "-headless", "-batch", "-capture", "x"},
                       std::vector<std::string>{"velkaro", "-batch", "-headless", "-capture", "x"}})
        EXPECT_EQ(Args(order).parse().mode, Mode::headless);
    // -headless requires -capture, and -preset requires -capture. Without -preset, preset stays
    // null.
    options = Args({"velkaro", "-headless", "-capture", "x.mp4", "-preset", "veryfast"}).parse();
    EXPECT_STREQ(options.preset, "veryfast");
    EXPECT_EQ(Args({"velkaro", "-capture", "x.mp4"}).parse().preset, nullptr);
    // Both ends of the even 16..8192 range are accepted, one in each dimension.
    options = Args({"velkaro", "-headless", "-capture", "x.mp4", "-size", "16x8192"}).parse();
    EXPECT_EQ(options.size->width, 16);
    EXPECT_EQ(options.size->height, 8192);

    // -shots is accepted only together with -studio; -studio alone leaves shotsFolder null.
    Args studio({"velkaro", "-batch", "-studio", "-shots", "pictures"});
    EXPECT_STREQ(studio.parse().shotsFolder, "pictures");
    EXPECT_EQ(Args({"velkaro", "-studio"}).parse().shotsFolder, nullptr);
}

// rate() falls back to 60 per second without -fps. crf is optional, so -crf 0 counts as set even
// though the bare capture leaves it false. -lossless may come before -capture.
TEST(DemoOptions, CaptureOptionsChooseTheRateTheQualityAndTheSound) {
    DemoOptions options = Args({"velkaro", "-capture", "x.mp4"}).parse();
    EXPECT_EQ(options.rate().perSecond, 60);
    EXPECT_FALSE(options.crf || options.lossless || options.silent);
    options = Args({"velkaro", "-capture", "x.mp4", "-fps", "24", "-crf", "0", "-silent"}).parse();
    EXPECT_EQ(options.rate().perSecond, 24);
    EXPECT_EQ(options.crf, 0);
    EXPECT_TRUE(options.silent);
    options = Args({"velkaro", "-lossless", "-capture", "x.mkv", "-fps", "240"}).parse();
    EXPECT_TRUE(options.lossless);
    EXPECT_EQ(options.rate().perSecond, 240);
    // The rate that --version and --info give the length at.
    EXPECT_EQ(Args({"velkaro", "--version", "-fps", "1"}).parse().rate().perSecond, 1);
    EXPECT_EQ(Args({"velkaro", "--info", "-fps", "30"}).parse().rate().perSecond, 30);
}

// Exactly one of the three flags is set per case. Conflicts that would end the program, such as
// -headless without -capture, -lowq without -batch or -size with -headless, are not checked once
// help, version or info is asked.
TEST(DemoOptions, HelpVersionAndInfoAnswerWhateverElseIsAsked) {
    struct Case {
        std::vector<std::string> args;
        bool help, version, info;
    };
    const Case cases[] = {
        {{"velkaro", "--help"}, true, false, false},
        {{"velkaro", "-h"}, true, false, false},
        {{"velkaro", "--version"}, false, true, false},
        {{"velkaro", "--info"}, false, false, true},
        // Options that would be refused together are not checked when help is asked for.
        {{"velkaro", "-headless", "--help"}, true, false, false},
        {{"velkaro", "-lowq", "--version"}, false, true, false},
        {{"velkaro", "-headless", "-size", "640x360", "--info"}, false, false, true},
    };
    for (const Case& c : cases) {
        const DemoOptions options = Args(c.args).parse();
        EXPECT_EQ(options.help, c.help) << c.args.back();
        EXPECT_EQ(options.version, c.version) << c.args.back();
        EXPECT_EQ(options.info, c.info) << c.args.back();
    }
}

// Each message is a regular expression, which is why '+', '.' and the parentheses are escaped. The
// two cases anchored with ^ and $ require the whole output to be the message, followed by the
// source file in parentheses and a newline; the other cases only need to contain their message.
TEST(DemoOptionsDeathTest, MalformedOptionsEndTheProgramWithTheirMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Rules these cases pin down: times are plain decimal seconds from 0 to latestTime, and until
    // may not come before seek. Sizes are two even numbers from 16 to 8192. Samples are written
    // exactly as 0, 2, 4 or 8. Preset names are matched case-sensitively. -crf and -preset are
    // refused for outputs that are not encoded as H.264: .y4m, a PNG pattern, or .mkv with
    // -lossless.
    const Case cases[] = {
        {{"velkaro", "-capture", "a.mp4", "-capture"},
         "^ERROR: Argument -capture must be followed by the filename +\\(demo/DemoOptions.cpp\\)\n$"},
        {{"velkaro", "-seek"}, "ERROR: Argument -seek must be followed by a time in seconds"},
        {{"velkaro", "-until"}, "ERROR: Argument -until must be followed by a time in seconds"},
        {{"velkaro", "-seek", "-1"},
         "ERROR: Invalid -seek time \"-1\": expected seconds from 0 to 145.47"},
        {{"velkaro", "-seek", "ten"}, "ERROR: Invalid -seek time \"ten\""},
        {{"velkaro", "-seek", "10s"}, "ERROR: Invalid -seek time \"10s\""},
        {{"velkaro", "-seek", ""}, "ERROR: Invalid -seek time \"\""},
        {{"velkaro", "-seek", "nan"}, "ERROR: Invalid -seek time \"nan\""},
        {{"velkaro", "-seek", "inf"}, "ERROR: Invalid -seek time \"inf\""},
        {{"velkaro", "-seek", "146"}, "ERROR: Invalid -seek time \"146\""},
        {{"velkaro", "-seek", "145.48"}, "ERROR: Invalid -seek time \"145.48\""},
        // Decimal seconds only: strtod alone would read these as 16, 5, 100 and 1.
        {{"velkaro", "-seek", "0x10"}, "ERROR: Invalid -seek time \"0x10\""},
        {{"velkaro", "-seek", "+5"}, "ERROR: Invalid -seek time \"\\+5\""},
        {{"velkaro", "-seek", "1e2"}, "ERROR: Invalid -seek time \"1e2\""},
        {{"velkaro", "-seek", " 1"}, "ERROR: Invalid -seek time \" 1\""},
        {{"velkaro", "-seek", "."}, "ERROR: Invalid -seek time \"\\.\""},
        {{"velkaro", "-until", "1000"}, "ERROR: Invalid -until time \"1000\""},
        {{"velkaro", "-seek", "60", "-until", "59.5"},
         "ERROR: Invalid -until time 59.5: it is before the -seek time 60"},
        {{"velkaro", "-batch", "-size"}, "ERROR: Argument -size must be followed by a value"},
        {{"velkaro", "-batch", "-size", "0x0"},
         "ERROR: Invalid -size \"0x0\": expected WIDTHxHEIGHT in pixels, even numbers from 16 "
         "to 8192"},
        {{"velkaro", "-batch", "-size", "12"}, "ERROR: Invalid -size \"12\""},
        {{"velkaro", "-batch", "-size", "1280x"}, "ERROR: Invalid -size \"1280x\""},
        {{"velkaro", "-batch", "-size", "x720"}, "ERROR: Invalid -size \"x720\""},
        {{"velkaro", "-batch", "-size", "99999x99999"}, "ERROR: Invalid -size \"99999x99999\""},
        {{"velkaro", "-batch", "-size", "8194x720"}, "ERROR: Invalid -size \"8194x720\""},
        {{"velkaro", "-batch", "-size", "14x720"}, "ERROR: Invalid -size \"14x720\""},
        {{"velkaro", "-batch", "-size", "1281x720"}, "ERROR: Invalid -size \"1281x720\""},
        {{"velkaro", "-batch", "-size", "-1280x720"}, "ERROR: Invalid -size \"-1280x720\""},
        {{"velkaro", "-batch", "-samples", "3"},
         "ERROR: Invalid -samples \"3\": expected 0, 2, 4 or 8"},
        {{"velkaro", "-batch", "-samples", "16"}, "ERROR: Invalid -samples \"16\""},
        {{"velkaro", "-batch", "-samples", "04"}, "ERROR: Invalid -samples \"04\""},
        {{"velkaro", "-headless"}, "ERROR: -headless needs -capture FILE"},
        {{"velkaro", "-capture", "x", "-preset"},
         "ERROR: Argument -preset must be followed by a value"},
        {{"velkaro", "-capture", "x", "-preset", "fastest"},
         "ERROR: Invalid -preset \"fastest\": expected one of ultrafast, superfast, veryfast"},
        {{"velkaro", "-capture", "x", "-preset", "Medium"}, "ERROR: Invalid -preset \"Medium\""},
        {{"velkaro", "-batch", "-preset", "fast"},
         "ERROR: -preset chooses how -capture encodes: it needs -capture FILE"},
        {{"velkaro", "-batch", "-crf", "20"},
         "ERROR: -crf chooses how -capture encodes: it needs -capture FILE"},
        {{"velkaro", "-lossless"}, "ERROR: -lossless chooses how -capture encodes"},
        {{"velkaro", "-silent"}, "ERROR: -silent chooses how -capture encodes"},
        {{"velkaro", "-capture", "x.png"}, "ERROR: Invalid -capture \"x.png\""},
        {{"velkaro", "-capture", "x.y4m", "-crf", "18"},
         "ERROR: -crf chooses how H.264 encodes: \"x.y4m\" gets uncompressed"},
        {{"velkaro", "-capture", "f%05d.png", "-preset", "fast"},
         "ERROR: -preset chooses how H.264 encodes: \"f%05d.png\" gets PNG"},
        {{"velkaro", "-capture", "x.mkv", "-lossless", "-crf", "0"},
         "ERROR: -crf chooses how H.264 encodes: \"x.mkv\" gets FFV1"},
        {{"velkaro", "-lowq"}, "ERROR: -size, -samples and -lowq choose what the launcher would"},
        {{"velkaro", "-samples", "0"}, "ERROR: -size, -samples and -lowq choose"},
        // A capture is the exact timeline, which the studio's keys would leave.
        {{"velkaro", "-studio", "-headless", "-capture", "a.mp4"},
         "ERROR: -studio does not go with -capture or -headless"},
        {{"velkaro", "-batch", "-studio", "-capture", "a.mp4"},
         "ERROR: -studio does not go with -capture or -headless"},
        {{"velkaro", "-capture", "a.mp4", "-studio"}, "ERROR: -studio does not go with -capture"},
        {{"velkaro", "-batch", "-shots", "pictures"},
         "^ERROR: -shots names where the studio's S key saves the frame: it needs -studio "
         "+\\(demo/DemoOptions.cpp\\)\n$"},
        {{"velkaro", "-studio", "-shots"}, "ERROR: Argument -shots must be followed by a value"},
        {{"velkaro", "-foo"}, "ERROR: Unknown option \"-foo\": velkaro --help lists what it takes"},
        {{"velkaro", "2", "-batch", "-headles", "-capture", "x"},
         "ERROR: Unknown option \"-headles\""},
        {{"velkaro", "--seek", "5"}, "ERROR: Unknown option \"--seek\""},
        {{"velkaro", "2", "foo"}, "ERROR: Unexpected argument \"foo\""},
        // A switch FLTK knows, without the value it needs.
        {{"velkaro", "-geometry"}, "ERROR: Unknown option \"-geometry\""},
    };
    // Args is built outside EXPECT_EXIT so that words.back() is still available to label a
    // failure.
    for (const Case& c : cases) {
        Args args(c.args);
        // The comma operator first redirects stdout to stderr inside the child, so whatever parse
        // prints there is matched by EXPECT_EXIT, and only then parses.
        EXPECT_EXIT((redirectStdoutToStderr(), args.parse()), ::testing::ExitedWithCode(1),
                    c.message)
            << args.words.back();
    }
}

}  // namespace
