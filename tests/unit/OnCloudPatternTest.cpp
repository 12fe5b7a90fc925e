#include <gtest/gtest.h>

#include <cmath>

#include "object/Light.h"
#include "object/Node.h"
#include "object/Object.h"
#include "scene/Cues.h"
#include "scene/OnCloudScene.h"
#include "scene/oncloud/ChevronWipePattern.h"
#include "scene/oncloud/PlainOldCubePattern.h"
#include "scene/oncloud/SimpleWipePattern.h"
#include "scene/patterns/DiagonalWipePattern.h"
#include "scene/patterns/RotatingChessboardPattern.h"
#include "util/DemoClock.h"

// The opening's patterns as the clouds show them: each only for its window of the music.

namespace {

using namespace oncloud;

constexpr float quarterTurn = static_cast<float>(M_PI / 2);
constexpr double frame = DemoClock::framePeriod;

OnCloudScene scene() {
    return OnCloudScene([] { return 1; }, [] { return 2; });
}

// The width of a diagonal bar as drawn, and the distance between neighbouring bars.
float barWidth(const Pattern& wipe) {
    return wipe.node.children[7]->orientation[0] * patterns::DiagonalWipePattern::barWidth;
}
float barSpacing(const Pattern& wipe) {
    return wipe.node.children[8]->position.x - wipe.node.children[7]->position.x;
}

TEST(OnCloudPatterns, DiagonalBarsCoverTheWhiteExactlyWhenTheirWindowCloses) {
    OnCloudScene patterns = scene();
    Pattern& wipe = *patterns.pattern(1);
    EXPECT_EQ(wipe.clearColour->x, 1);
    const double window = Cues::opening::diagonalWipe.length();
    wipe.update(0);
    EXPECT_EQ(barWidth(wipe), 0);  // only the white background
    wipe.update(window - frame);
    EXPECT_LT(barWidth(wipe), barSpacing(wipe));
    wipe.update(window);
    EXPECT_NEAR(barWidth(wipe), barSpacing(wipe), 1e-6f);  // touching: the view is black
}

// Chevron i is child 10 - i.
float chevronX(const Pattern& pattern, int i) { return pattern.node.children[10 - i]->position.x; }

TEST(OnCloudPatterns, SlidingChevronsArriveOneByOneAndTurnOnlyOnceAllHaveLanded) {
    OnCloudScene patterns = scene();
    const ChevronWipePattern& chevrons = static_cast<ChevronWipePattern&>(*patterns.pattern(2));
    Pattern& pattern = *patterns.pattern(2);
    const double window = Cues::opening::chevronA.length();
    float previous[ChevronWipePattern::count];
    for (int i = 0; i < ChevronWipePattern::count; ++i) previous[i] = chevronX(pattern, i);
    for (int f = 0; f * frame < window; ++f) {
        const double t = f * frame;
        pattern.update(t);
        // The clouds see the slides only: the group turns after its window.
        EXPECT_EQ(pattern.node.rotation.z, 0) << t;
        for (int i = 0; i < ChevronWipePattern::count; ++i) {
            const float x = chevronX(pattern, i);
            // One not yet set off is out of view; one on its way only moves right.
            if (x != -50) {
                EXPECT_GE(x, previous[i]) << t << " " << i;
            }
            EXPECT_LE(x, chevrons.target(i)) << t << " " << i;
            previous[i] = x;
        }
        // They set off in order: none is ahead of the one before it in starting.
        for (int i = 1; i < ChevronWipePattern::count; ++i) {
            if (chevronX(pattern, i) != -50) {
                EXPECT_NE(chevronX(pattern, i - 1), -50) << t;
            }
        }
    }
    pattern.update(window);
    for (int i = 0; i < ChevronWipePattern::count; ++i)
        EXPECT_EQ(chevronX(pattern, i), chevrons.target(i)) << i;
    // Black and white alternate, 0.5 apart from 0.6 leftwards.
    EXPECT_EQ(pattern.node.children[10]->object->colour(0).x, 0);
    EXPECT_EQ(pattern.node.children[9]->object->colour(0).x, 1);
    EXPECT_FLOAT_EQ(chevrons.target(10), 0.6f - 5);
    pattern.update(5);
    EXPECT_NEAR(pattern.node.rotation.z, quarterTurn, 1e-6f);
}

TEST(OnCloudPatterns, StandingChevronsTurnFromTheirFirstFrame) {
    OnCloudScene patterns = scene();
    Pattern& pattern = *patterns.pattern(5);
    const auto& chevrons = static_cast<const ChevronWipePattern&>(pattern);
    float turned = -1;
    for (int f = 0; f * frame <= Cues::opening::chevronB.length(); ++f) {
        pattern.update(f * frame);
        for (int i = 0; i < ChevronWipePattern::count; ++i)
            EXPECT_EQ(chevronX(pattern, i), chevrons.target(i));
        EXPECT_GT(pattern.node.rotation.z, turned) << f;
        turned = pattern.node.rotation.z;
    }
    EXPECT_GT(turned, quarterTurn / 2);  // most of the way round by the window's end
    pattern.update(5);
    EXPECT_NEAR(pattern.node.rotation.z, quarterTurn, 1e-6f);
}

TEST(OnCloudPatterns, APatternShownAgainGoesOnFromItsOwnClock) {
    OnCloudScene patterns = scene();
    const auto& cube = static_cast<const PlainOldCubePattern&>(*patterns.pattern(3));
    EXPECT_EQ(cube.lightNode.light, &cube.light);
    EXPECT_EQ(cube.light.ambient, 0);
    EXPECT_EQ(cube.clearColour->x, 0);
    const TimeWindow shown[2] = {Cues::opening::cubes[0], Cues::opening::cubes[1]};
    patterns.choose(3);
    patterns.update(shown[0].from);
    EXPECT_EQ(cube.cube.rotation.x, 0);
    patterns.update(shown[0].to);
    const float leftAt = cube.cube.rotation.x;
    // Not restarted, nor paused while away: its clock is the time since its first frame.
    patterns.update(shown[1].from);
    EXPECT_GT(cube.cube.rotation.x, leftAt);
    EXPECT_FLOAT_EQ(cube.cube.rotation.x, static_cast<float>(shown[1].from - shown[0].from));
    EXPECT_EQ(patterns.view().root->children.size(), 1u);
    EXPECT_EQ(patterns.view().root->children[0], &cube.node);
}

TEST(OnCloudPatterns, ChessboardDiamondsTickAQuarterTurnAtRestBetweenThenBurst) {
    OnCloudScene patterns = scene();
    Pattern& board = *patterns.pattern(4);
    ASSERT_EQ(board.node.children.size(), 64u);
    const Node* tile = board.node.children[0];
    const float eighth = static_cast<float>(M_PI / 4);
    const Vec4 start = tile->position;
    const double period = 0.85;
    for (int tick = 0; tick < 3; ++tick) {
        board.update(tick * period + 0.25);  // turning: a diamond turned part of a quarter
        EXPECT_LT(tile->rotation.z, eighth);
        EXPECT_GT(tile->rotation.z, eighth - quarterTurn);
        board.update(tick * period + 0.6);  // at rest, looking as before the tick
        EXPECT_FLOAT_EQ(tile->rotation.z, eighth);
        EXPECT_FLOAT_EQ(board.node.rotation.z, static_cast<float>(tick * period + 0.6));
    }
    EXPECT_EQ(tile->position.x, start.x);  // nothing has burst yet
    EXPECT_EQ(tile->orientation[0], 1);

    // From 2.55 s the tiles fly outward a little more every frame and grow.
    float distance = start.length();
    for (int f = 0; f < 8; ++f) {
        board.update(2.56 + f * frame);
        EXPECT_GT(tile->position.length(), distance);
        distance = tile->position.length();
        EXPECT_GT(tile->orientation[0], 1);
    }
}

TEST(OnCloudPatterns, SquareSlidesInToTheCentreAndOutThenLeavesTheView) {
    OnCloudScene patterns = scene();
    Pattern& wipe = *patterns.pattern(6);
    const struct {
        double t;
        float x;
    } cases[] = {
        {0, 5}, {0.2585, 0}, {0.516, -5}, {0.517, 50}, {3, 50},
    };
    for (const auto& c : cases) {
        wipe.update(c.t);
        EXPECT_NEAR(wipe.node.position.x, c.x, 1e-3) << c.t;
    }
}

}  // namespace
