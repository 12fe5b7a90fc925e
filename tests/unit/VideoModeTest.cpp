/*
 * Tests how VideoOptions chooses a display mode. scoreMode packs three terms into one integer:
 * closeness to 16:9 above closeness to 60 Hz, above closeness to 1920x1080 in pixel count.
 * Comparing whole scores therefore ranks aspect first. uniqueModes drops repeats from a monitor's
 * list, pickDefaultMode returns the index to preselect, and modeLabel names a mode.
 */
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "gui/VideoOptions.h"

namespace {

// Fields fill in GLFWvidmode's order: width, height, red, green and blue bits, then refresh rate.
GLFWvidmode mode(int w, int h, int hz, int bits = 8) { return {w, h, bits, bits, bits, hz}; }

// The index the dialog preselects for a monitor offering `list` (after de-duplication).
int pick(const std::vector<GLFWvidmode>& list) {
    // The result indexes the de-duplicated list, which matches an index into list only while
    // nothing is dropped; every case below has distinct modes.
    std::vector<const GLFWvidmode*> kept =
        VideoOptions::uniqueModes(list.data(), static_cast<int>(list.size()));
    return VideoOptions::pickDefaultMode(kept.data(), static_cast<int>(kept.size()));
}

TEST(VideoModeScore, ExactTargetScoresEveryTermInFull) {
    // Aspect takes bits 24 to 39, refresh bits 16 to 23 and size bits 0 to 15, so a full aspect
    // term outweighs any refresh and size together.
    EXPECT_EQ(VideoOptions::scoreMode(mode(1920, 1080, 60)),
              (static_cast<uint64_t>(65535) << 24) | (static_cast<uint64_t>(255) << 16) | 65535);
}

// For 1280x720 the gap is 1152000 pixels, 0.556 of the target's count, so the size term is 0.444 *
// 65535, about 29126.
TEST(VideoModeScore, TermsAndTheirLimits) {
    // 1280x720: perfect aspect and refresh; 921600 of 2073600 pixels short.
    EXPECT_EQ(VideoOptions::scoreMode(mode(1280, 720, 60)),
              (static_cast<uint64_t>(65535) << 24) | (static_cast<uint64_t>(255) << 16) |
                  static_cast<uint64_t>((1.0f - 1152000.0f / 2073600.0f) * 65535.0f));
    // A refresh rate 255 Hz or more away zeroes the refresh term and nothing else.
    EXPECT_EQ((VideoOptions::scoreMode(mode(1920, 1080, 400)) >> 16) & 0xFF, 0u);
    // 400 Hz is 340 Hz off, so only the middle byte drops; the size still matches and keeps its
    // term full.
    EXPECT_EQ(VideoOptions::scoreMode(mode(1920, 1080, 400)) & 0xFFFF, 65535u);
    // Pixel gaps beyond the target's own count floor the size term at 0.
    EXPECT_EQ(VideoOptions::scoreMode(mode(3840 * 2, 2160 * 2, 60)) & 0xFFFF, 0u);
    // Aspect differences are limited to 2, which leaves an aspect term of 0.
    EXPECT_EQ(VideoOptions::scoreMode(mode(8000, 100, 60)) >> 24, 0u);
    // Fewer than 8 bits in any channel scores 0 outright.
    GLFWvidmode low = mode(1920, 1080, 60);
    // One channel below 8 bits is enough.
    low.greenBits = 6;
    EXPECT_EQ(VideoOptions::scoreMode(low), 0u);
}

TEST(VideoModeScore, DegenerateModesDoNotOverflow) {
    // A 0x0 mode has no aspect to compare and scores 0 there. Extreme sizes and refresh leave the
    // refresh and size bits at 0.
    EXPECT_EQ(VideoOptions::scoreMode(mode(0, 0, 60)) >> 24, 0u);
    EXPECT_EQ(VideoOptions::scoreMode(mode(INT_MAX, INT_MAX, INT_MIN)) & 0xFFFFFF, 0u);
}

TEST(VideoModeDefault, PreselectionCases) {
    struct Case {
        const char* what;
        std::vector<GLFWvidmode> modes;
        int expected;
    };
    const Case cases[] = {
        {"exact target among others",
         {mode(1024, 768, 60), mode(1920, 1080, 60), mode(2560, 1440, 60)},
         1},
        {"aspect outranks size",
         {mode(1920, 1200, 60), mode(1280, 720, 60), mode(800, 600, 60)},
         1},
        {"refresh outranks size", {mode(1920, 1080, 50), mode(1280, 720, 60)}, 1},
        {"closest refresh", {mode(1920, 1080, 59), mode(1920, 1080, 60)}, 1},
        {"tie keeps the first", {mode(1920, 1080, 61), mode(1920, 1080, 59)}, 0},
        {"nothing scores: the last", {mode(1920, 1080, 60, 5), mode(1280, 720, 60, 6)}, 1},
        {"a single mode", {mode(640, 480, 75)}, 0},
    };
    // 1920x1200 is close to the target's size but 16:10, so 1280x720 wins on aspect. 59 and 61 are
    // equally far from 60, and the first stays. When every mode scores 0, the last index comes
    // back.
    for (const Case& c : cases) EXPECT_EQ(pick(c.modes), c.expected) << c.what;
}

TEST(VideoModeList, RepeatsOfAnEarlierModeAreDropped) {
    std::vector<GLFWvidmode> list = {mode(1920, 1080, 60),     mode(1280, 720, 60),
                                     mode(1920, 1080, 60),      // exact repeat
                                     mode(1920, 1080, 50),      // other refresh
                                     mode(1920, 1080, 60, 10),  // other depth
                                     mode(1280, 720, 60)};
    std::vector<const GLFWvidmode*> kept =
        VideoOptions::uniqueModes(list.data(), static_cast<int>(list.size()));
    // list[2] repeats list[0] in all six fields and list[5] repeats list[1]; a change in refresh
    // or in any bit depth keeps a mode.
    std::vector<const GLFWvidmode*> expected = {&list[0], &list[1], &list[3], &list[4]};
    EXPECT_EQ(kept, expected) << "first of each group kept, in order, pointing into GLFW's list";

    GLFWvidmode blue = mode(1920, 1080, 60);
    blue.blueBits = 10;
    list = {mode(1920, 1080, 60), blue};
    // Only blue differs, yet both modes stay.
    EXPECT_EQ(VideoOptions::uniqueModes(list.data(), 2).size(), 2u);
    EXPECT_TRUE(VideoOptions::uniqueModes(nullptr, 0).empty());
}

TEST(VideoModeList, LabelsNameSizeRefreshAndDepths) {
    // INT_MIN in every field shows that each value is printed in full, sign included.
    EXPECT_EQ(VideoOptions::modeLabel(mode(1920, 1080, 60)), "1920x1080 at 60hz (R8G8B8)");
    GLFWvidmode extreme = {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN};
    EXPECT_EQ(VideoOptions::modeLabel(extreme),
              "-2147483648x-2147483648 at -2147483648hz "
              "(R-2147483648G-2147483648B-2147483648)");
}

}  // namespace
