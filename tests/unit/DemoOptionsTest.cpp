#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "demo/DemoOptions.h"
#include "support/StdoutToStderr.h"

namespace {

// An argument vector that lives as long as the test needs it.
struct Args {
    std::vector<std::string> words;
    std::vector<char*> argv;
    explicit Args(std::vector<std::string> w) : words(std::move(w)) {
        for (std::string& s : words) argv.push_back(s.data());
    }
    DemoOptions parse() { return DemoOptions::parse(static_cast<int>(argv.size()), argv.data()); }
};

TEST(DemoOptions, StartSceneIsArgumentOneReadAsANumberWithoutWrapping) {
    struct Case {
        std::vector<std::string> args;
        int scene;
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
        EXPECT_EQ(options.startScene, c.scene) << c.args.back();
        EXPECT_EQ(options.startSceneGiven, c.given) << c.args.back();
    }
}

TEST(DemoOptions, LauncherGetsOnlyWhatIsNotTheDemosOwn) {
    // FLTK prints its usage for every argument it does not know.
    struct Case {
        std::vector<std::string> args, toolkit;
    };
    const Case cases[] = {
        {{"velkaro"}, {"velkaro"}},
        {{"velkaro", "2", "-capture", "a.mp4", "-seek", "3", "-until", "4"}, {"velkaro"}},
        {{"velkaro", "-1", "-capture", "-capture", "a.mp4"}, {"velkaro"}},
        {{"velkaro", "1", "-geometry", "+10+10", "-capture", "a.mp4", "-scheme", "gtk+"},
         {"velkaro", "-geometry", "+10+10", "-scheme", "gtk+"}},
    };
    for (const Case& c : cases) {
        Args args(c.args);
        const DemoOptions options = args.parse();
        ASSERT_EQ(options.toolkitArguments.size(), c.toolkit.size() + 1) << c.args.back();
        for (size_t i = 0; i < c.toolkit.size(); ++i)
            EXPECT_STREQ(options.toolkitArguments[i], c.toolkit[i].c_str()) << c.args.back();
        EXPECT_EQ(options.toolkitArguments.back(), nullptr);
    }
}

TEST(DemoOptions, LastCaptureFlagNamesTheFile) {
    struct Case {
        std::vector<std::string> args;
        const char* file;
    };
    const Case cases[] = {
        {{"velkaro"}, nullptr},
        {{"velkaro", "2"}, nullptr},
        {{"velkaro", "-capture", "a.mp4"}, "a.mp4"},
        {{"velkaro", "-capture", "a.mp4", "1", "-capture", "b.mp4"}, "b.mp4"},
        {{"-capture", "x.mp4"}, "x.mp4"},  // the program name is scanned too
        {{"velkaro", "-capture", "-capture", "a.mp4"}, "a.mp4"},
    };
    for (const Case& c : cases) {
        Args args(c.args);  // the file name points into it
        const DemoOptions options = args.parse();
        if (!c.file)
            EXPECT_EQ(options.captureFile, nullptr);
        else
            EXPECT_STREQ(options.captureFile, c.file);
    }
}

TEST(DemoOptions, SeekAndUntilTakeDemoSeconds) {
    Args args({"velkaro", "-until", "52.8", "-seek", "52", "-capture", "x.y4m"});
    DemoOptions options = args.parse();
    EXPECT_EQ(*options.seek, 52.0);
    EXPECT_EQ(*options.until, 52.8);
    EXPECT_STREQ(options.captureFile, "x.y4m");

    options = Args({"velkaro", "1", "-seek", "0"}).parse();
    EXPECT_EQ(*options.seek, 0.0);
    EXPECT_FALSE(options.until);
    EXPECT_TRUE(options.startSceneGiven);

    options = Args({"velkaro", "-seek", "10", "-until", "10"}).parse();
    EXPECT_EQ(*options.until, 10.0);  // one frame
    EXPECT_FALSE(Args({"velkaro"}).parse().seek);
}

TEST(DemoOptionsDeathTest, MalformedOptionsEndTheProgramWithTheirMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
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
        {{"velkaro", "-until", "1000"}, "ERROR: Invalid -until time \"1000\""},
        {{"velkaro", "-seek", "60", "-until", "59.5"},
         "ERROR: Invalid -until time 59.5: it is before the -seek time 60"},
    };
    for (const Case& c : cases) {
        Args args(c.args);
        EXPECT_EXIT((redirectStdoutToStderr(), args.parse()), ::testing::ExitedWithCode(1),
                    c.message)
            << args.words.back();
    }
}

}  // namespace
