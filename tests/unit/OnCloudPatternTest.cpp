#include <gtest/gtest.h>

#include <cmath>

#include "matrix/Easing.h"
#include "object/Light.h"
#include "object/Node.h"
#include "object/Object.h"
#include "scene/oncloud/ChevronWipePatternA.h"
#include "scene/oncloud/ChevronWipePatternB.h"
#include "scene/oncloud/DiagonalWipePattern.h"
#include "scene/oncloud/PlainOldCubePattern.h"
#include "scene/oncloud/RotatingChessboardPattern.h"
#include "scene/oncloud/SimpleWipePattern.h"

namespace {

using namespace oncloud;

constexpr float quarterTurn = static_cast<float>(M_PI / 2);

TEST(DiagonalWipePattern, BarsGrowFromNothingToTouchingAt0517) {
    DiagonalWipePattern pattern(1);
    ASSERT_EQ(pattern.node.children.size(), 20u);
    EXPECT_FLOAT_EQ(pattern.node.rotation.z, static_cast<float>(M_PI / 4));
    EXPECT_EQ(pattern.node.children[0]->position.x, -2.5f);
    EXPECT_EQ(pattern.node.children[19]->position.x, 2.25f);
    EXPECT_EQ(pattern.clearColour->x, 1);

    pattern.update(0);
    EXPECT_EQ(pattern.node.children[7]->orientation[0], 0);  // the white background only
    pattern.update(0.517);
    // A bar 0.25 wide at spacing 0.25: neighbours touch and the view is black.
    EXPECT_NEAR(pattern.node.children[7]->orientation[0], 1, 1e-6);
    EXPECT_EQ(pattern.node.children[7]->orientation[5], 1);
    const Object* bar = pattern.node.children[7]->object;
    EXPECT_FLOAT_EQ(bar->positions[4] - bar->positions[0], 0.25f);
    EXPECT_EQ(bar->colours[0], 0);
}

// Chevron i is child 10 - i.
float chevronX(const ChevronWipePattern& pattern, int i) {
    return pattern.node.children[10 - i]->position.x;
}

TEST(ChevronWipePatternA, SlidesInOneByOneThenTurnsOnlyAfterHalfASecond) {
    ChevronWipePatternA pattern(1);
    ASSERT_EQ(pattern.node.children.size(), 11u);
    EXPECT_EQ(pattern.node.children[10]->object->colours[0], 0);  // i = 0: black
    EXPECT_EQ(pattern.node.children[9]->object->colours[0], 1);   // i = 1: white
    // The chevron points towards +x.
    const Object* chevron = pattern.node.children[0]->object;
    EXPECT_NEAR(chevron->positions[8], 2.625f, 1e-5);

    pattern.update(0);
    EXPECT_FLOAT_EQ(chevronX(pattern, 0), -5.4f);
    EXPECT_EQ(chevronX(pattern, 1), -50);

    pattern.update(0.1);  // chevrons 0 to 2 under way, 3 not yet begun
    EXPECT_FLOAT_EQ(chevronX(pattern, 0), 0.6f);
    EXPECT_GT(chevronX(pattern, 2), -5.4f);
    EXPECT_LT(chevronX(pattern, 2), 0.6f - 2 * 0.5f);
    EXPECT_EQ(chevronX(pattern, 3), -50);

    pattern.update(0.49);  // the last one still sliding: nothing turns yet
    EXPECT_EQ(pattern.node.rotation.z, 0);
    EXPECT_LT(chevronX(pattern, 10), -4.4f);

    pattern.update(0.51);
    EXPECT_FLOAT_EQ(chevronX(pattern, 10), -4.4f);
    EXPECT_NEAR(pattern.node.rotation.z, easeInOutExpo(1, 1, 0.51 - 0.54375) * quarterTurn, 1e-7);
    pattern.update(0.54375 + 0.5);  // 11 x 0.04375 + 0.0625 after the start
    EXPECT_NEAR(pattern.node.rotation.z, quarterTurn / 2, 1e-6);
    pattern.update(5);
    EXPECT_NEAR(pattern.node.rotation.z, quarterTurn, 1e-6);
}

TEST(ChevronWipePatternB, ChevronsInPlaceAndTurningFromTheStart) {
    ChevronWipePatternB pattern(1);
    pattern.update(0);
    for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(chevronX(pattern, i), 0.6f - 0.5f * i);
    EXPECT_NEAR(pattern.node.rotation.z, std::pow(2.0, -11) * quarterTurn, 1e-7);
    pattern.update(0.841 / 2);
    EXPECT_NEAR(pattern.node.rotation.z, quarterTurn / 2, 1e-6);
    pattern.update(0.841);
    EXPECT_NEAR(pattern.node.rotation.z, (1 - std::pow(2.0, -11)) * quarterTurn, 1e-6);
}

TEST(PlainOldCubePattern, TumblesByItsClockUnderASideLight) {
    PlainOldCubePattern pattern(1);
    ASSERT_EQ(pattern.node.children.size(), 2u);
    EXPECT_EQ(pattern.node.children[0], pattern.cube);
    EXPECT_EQ(pattern.cube->object->numVertices, 36);
    ASSERT_NE(pattern.cube->object->normals, nullptr);
    const Node* lightNode = pattern.node.children[1];
    EXPECT_EQ(lightNode->light, pattern.light);
    EXPECT_EQ(pattern.light->ambient, 0);
    EXPECT_EQ(lightNode->position.x, 20);
    EXPECT_EQ(pattern.clearColour->x, 0);

    pattern.update(3);
    EXPECT_EQ(pattern.cube->rotation.x, 3);
    EXPECT_EQ(pattern.cube->rotation.y, 1.5f);
}

TEST(RotatingChessboardPattern, TicksAQuarterTurnEvery085ThenBursts) {
    RotatingChessboardPattern pattern(1);
    ASSERT_EQ(pattern.node.children.size(), 64u);
    const Node* first = pattern.node.children[0];
    const Node* last = pattern.node.children[63];
    EXPECT_FLOAT_EQ(first->position.x, -2.84f);
    EXPECT_FLOAT_EQ(last->position.y, 2.13f);
    const float eighth = static_cast<float>(M_PI / 4);

    const struct {
        double t;
        float angle;
    } ticks[] = {
        {0, eighth},
        {0.25, eighth - 0.125f * quarterTurn},  // half way through a tick: (2m)^3 = 1/8
        {0.6, eighth},                          // resting
        {0.85 + 0.25, eighth - 0.125f * quarterTurn},
    };
    for (const auto& tick : ticks) {
        pattern.update(tick.t);
        EXPECT_NEAR(first->rotation.z, tick.angle, 1e-5) << tick.t;
        EXPECT_FLOAT_EQ(pattern.node.rotation.z, static_cast<float>(tick.t));
    }
    EXPECT_FLOAT_EQ(first->position.x, -2.84f);  // no burst yet
    EXPECT_EQ(first->orientation[0], 1);

    // Between 2.55 and 2.65 the tiles both turn and grow, and the burst has begun.
    pattern.update(2.6);
    const float m = std::fmod(2.6f, 0.85f);
    EXPECT_NEAR(first->rotation.z, eighth - std::pow(2 * m, 3.0f) * quarterTurn, 1e-5);
    EXPECT_FLOAT_EQ(first->position.x, -2.84f * 1.05f);
    EXPECT_FLOAT_EQ(first->orientation[0], static_cast<float>(1 + easeInExpo(9, 0.85, 2.6 - 2.55)));

    pattern.update(2.7);  // the angle stays, the burst goes on
    EXPECT_NEAR(first->rotation.z, eighth - std::pow(2 * m, 3.0f) * quarterTurn, 1e-5);
    EXPECT_FLOAT_EQ(first->position.x, -2.84f * 1.05f * 1.05f);
}

TEST(SimpleWipePattern, SlidesInToTheCentreAndOutThenLeavesTheView) {
    SimpleWipePattern pattern(1);
    const struct {
        double t;
        float x;
    } cases[] = {
        {0, 5}, {0.2585, 0}, {0.516, -5}, {0.517, 50}, {3, 50},
    };
    for (const auto& c : cases) {
        pattern.update(c.t);
        EXPECT_NEAR(pattern.node.position.x, c.x, 1e-3) << c.t;
    }
}

}  // namespace
