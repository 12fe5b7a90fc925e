/*
 * Tests the credit sequence. CreditTextScene keeps a timeline of windows and, on each update,
 * hangs the nodes of the active windows under its root in timeline order. CreditAnimator drives
 * each effect as a function of time: the cursor blink, letters spinning in, arrows closing in on a
 * letter, bars growing and shrinking, and a ring revealing a letter. The animator calls take a
 * time and set positions, rotations and alphas, so the tests call them at chosen instants and
 * check the values. Shown text is drawn at alpha 0.9 and hidden at 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "object/Node.h"
#include "object/NodeGroup.h"
#include "object/Object.h"
#include "object/SceneStore.h"
#include "scene/CreditTextScene.h"
#include "scene/credits/CreditAnimator.h"
#include "support/FakeTexts.h"
#include "support/Near.h"
#include "util/DemoClock.h"

namespace {

// Material id handed to the scene and the animator; the cursor test checks that the cursor object
// carries it.
constexpr int flatId = 1;

// Alpha of the object's first vertex, the fourth float of its colours.
float alpha(const Object* o) { return o->colours[3]; }

TEST(CreditTimeline, RootHoldsTheNodesOfTheActiveWindowsInOrder) {
    CreditTextScene late(flatId, fakeTexts());
    late.update(68.12);  // the first update is local time 0, whatever the time
    EXPECT_EQ(late.view().root->children.size(), 2u);

    CreditTextScene credits(flatId, fakeTexts());
    const auto& root = credits.view().root->children;
    EXPECT_FALSE(credits.update(0));
    ASSERT_EQ(root.size(), 2u);
    EXPECT_EQ(root[0], credits.timeline()[0].node);  // title cursor
    EXPECT_EQ(root[1], credits.timeline()[1].node);  // title and its bars

    struct Case {
        double local;
        std::vector<int> active;
    };
    // Window bounds are inclusive: at 5.0 the title cursor, 0, is still active while the party
    // line, 3, begins, and by 5.01 the cursor has left.
    const Case cases[] = {
        {4.08, {0, 1, 2}},
        {5.0, {0, 1, 2, 3}},  // the title cursor's end and the party
                              // line's start
        {5.01, {1, 2, 3}},
        {7.0, {1, 2, 3, 4}},
        {7.5, {3, 4}},
        {8.9, {4, 5, 6, 7}},
        {10.0, {4, 5, 6, 7, 8}},
        {12.5, {5, 6, 7, 8, 9, 10}},
        {15.8, {5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(credits.update(c.local));
        // root is a reference to the root's children, so it reflects the list that each update
        // rebuilds.
        ASSERT_EQ(root.size(), c.active.size()) << c.local;
        for (size_t i = 0; i < root.size(); ++i)
            EXPECT_EQ(root[i], credits.timeline()[c.active[i]].node) << c.local;
    }
}

TEST(CreditTimeline, TextsStartHiddenAndStackedWhereTheyAreSpreadLater) {
    CreditTextScene credits(flatId, fakeTexts());
    const NodeGroup& party = credits.lines().party;
    // Before any update, every party letter is invisible and stands at the first letter's place.
    for (Node* g : party.node.children) {
        EXPECT_EQ(alpha(g->object), 0);
        EXPECT_TRUE(nearXyz(g->position, party.child(0)->position, 1e-6f));
    }
    // The party line's letters stop their spread just short of their rest places.
    credits.update(0);
    // Steps frame by frame through the party line's spread, from local 5 s to 7.75 s.
    for (double s = 5; s <= 7.75; s += DemoClock::framePeriod) credits.update(s);
    // q = 1 − 2^−10 ≈ 0.99902, so letter 12 ends near 1.1988 instead of its rest place at 1.2.
    const float q = 1 - std::pow(2.0f, -10.0f);
    for (int i : {1, 12}) EXPECT_NEAR(party.child(i)->position.x, q * 0.1f * i, 1e-6f);
    EXPECT_EQ(alpha(party.child(5)->object), 0.9f);
}

TEST(CreditAnimator, CursorBlinksInFasterAndFaster) {
    CreditAnimator animator(flatId);
    Object triangle = animator.createCursor();
    EXPECT_EQ(alpha(&triangle), 0);
    Node cursor;
    cursor.object = &triangle;
    const Vec4 base(0.5f, 0.25f, 0, 1);
    struct Case {
        double t;
        float alpha;
    };
    // The alpha is 0.9 when the blink count is even; the count steps at 0.05, 0.1, 0.2 and 0.4 s,
    // so the cursor stays shown after the fourth step.
    for (const Case& c :
         {Case{0, 0.9f}, {0.05, 0}, {0.1, 0.9f}, {0.2, 0}, {0.4, 0.9f}, {1.0, 0.9f}}) {
        animator.animateCursor(&cursor, base, Vec4(0.32f, 0, 0, 0), c.t);
        EXPECT_EQ(alpha(cursor.object), c.alpha) << c.t;
    }
    EXPECT_EQ(cursor.object->materialId, flatId);
    EXPECT_FALSE(cursor.object->opaque);
    animator.animateCursor(&cursor, base, Vec4(0.32f, 0, 0, 0), 1.5);
    // By 1.5 s the cursor has eased along 1 − 2^−11 toward base plus the offset, ending 0.32 ×
    // 0.99951 to the right of 0.5.
    EXPECT_NEAR(cursor.position.x, 0.5f + 0.32f * (1 - std::pow(2.0f, -11.0f)), 1e-6f);
    animator.animateCursor(&cursor, base, Vec4(0.32f, 0, 0, 0), 2.51);
    EXPECT_EQ(alpha(cursor.object), 0);
}

TEST(CreditAnimator, SpinInLetterStartsBelowRightTurnedAndEndsAtRest) {
    CreditAnimator animator(flatId);
    Node glyph;
    Object letter(4, 2);
    glyph.object = &letter;
    glyph.object->setAllColours(Vec4(1, 1, 1, 0));
    const Vec4 rest(0.2f, 0.1f, 0, 1);
    glyph.position = rest;
    // At the start of its 0.375 s the letter is hidden, turned by 2.0734513 rad and offset
    // (+0.075, −0.15) from its rest place.
    animator.spinInLetter(&glyph, rest, 0.375, 0);
    EXPECT_EQ(alpha(glyph.object), 0);
    EXPECT_FLOAT_EQ(glyph.rotation.z, 2.0734513f);
    EXPECT_TRUE(nearXyz(glyph.position, Vec4(0.275f, -0.05f, 0), 1e-6f));
    animator.spinInLetter(&glyph, rest, 0.375, 0.375);
    EXPECT_FLOAT_EQ(alpha(glyph.object), 0.9f);
    EXPECT_EQ(glyph.rotation.z, 0);
    EXPECT_TRUE(nearXyz(glyph.position, rest, 1e-6f));
    // Calls long past the end keep the letter shown and at rest.
    animator.spinInLetter(&glyph, rest, 0.375, 3);
    EXPECT_FLOAT_EQ(alpha(glyph.object), 0.9f);
    EXPECT_TRUE(nearXyz(glyph.position, rest, 1e-6f));
}

TEST(CreditAnimator, FocusArrowsCloseInOnTheLetter) {
    CreditAnimator animator(flatId);
    SceneStore store;
    Node glyph;
    Object letter(4, 2);
    glyph.object = &letter;
    glyph.object->setAllColours(Vec4(1, 1, 1, 0));
    animator.addArrows(store, &glyph);
    animator.focusLetter(&glyph, 2.5, 1.0);  // 0.125 into the close-in phase
    Node* arrows = glyph.children[0];
    ASSERT_EQ(arrows->children.size(), 4u);
    // At this point arrows 0 and 1 sit 0.0205078 above the letter and 0.0205078 to its left.
    EXPECT_TRUE(nearXyz(arrows->children[0]->position, Vec4(0, 0.0205078f, 0), 1e-6f));
    EXPECT_TRUE(nearXyz(arrows->children[1]->position, Vec4(-0.0205078f, 0, 0), 1e-6f));
    // Turned a quarter with the letter shown after the turn, back out after opening.
    animator.focusLetter(&glyph, 2.5, 1.375);
    EXPECT_FLOAT_EQ(arrows->rotation.z, 1.5707964f);
    EXPECT_FLOAT_EQ(alpha(glyph.object), 0.9f);
    animator.focusLetter(&glyph, 2.5, 1.64);
    // At 1.64 s, arrow 2 sits 0.075 below the letter.
    EXPECT_TRUE(nearXyz(arrows->children[2]->position, Vec4(0, -0.075f, 0), 1e-6f));
    animator.focusLetter(&glyph, 2.5, 2.51);
    // Past the 2.5 s length, the arrows are hidden.
    EXPECT_EQ(alpha(arrows->children[3]->object), 0);
}

TEST(CreditAnimator, BarsGrowOneAfterTheOtherAndShrinkToATenth) {
    CreditAnimator animator(flatId);
    SceneStore store;
    Node group;
    // The upper bar's y, 0.108, is the sum of the two arguments, −0.012 and 0.12.
    animator.addBarPair(store, &group, -0.012f, 0.12f);
    Object* upper = group.children[0]->object;
    Object* lower = group.children[1]->object;
    EXPECT_FLOAT_EQ(group.children[0]->position.y, 0.108f);
    // positions[4] is vertex 1's x and positions[0] is vertex 0's x: the bar's right and left
    // ends.
    const auto right = [](const Object* bar) { return bar->positions[4]; };
    const auto left = [](const Object* bar) { return bar->positions[0]; };
    // The lower bar grows first and is halfway to 0.85 at 0.2; the upper bar reaches the same
    // point 0.1 later.
    animator.growBars(&group, 0.85f, 0.5, 0.2);
    EXPECT_NEAR(right(lower), 0.425f, 1e-5f);
    animator.growBars(&group, 0.85f, 0.5, 0.3);
    EXPECT_NEAR(right(upper), 0.425f, 1e-5f);
    animator.growBars(&group, 0.85f, 0.5, 0.51);
    EXPECT_EQ(right(upper), 0.85f);
    // Growth clamps at the full width: the upper bar has it at 0.51, and the lower bar already had
    // it by 0.41.
    animator.growBars(&group, 0.85f, 0.5, 0.41);
    EXPECT_EQ(right(lower), 0.85f);

    // Shrinking moves the left end: 0.01 into the shrink both left ends are at 0.765 = 0.9 × 0.85,
    // leaving a tenth of the width.
    animator.shrinkBars(&group, 0.85f, 1, 0.51);
    EXPECT_FLOAT_EQ(left(lower), 0.765f);
    EXPECT_FLOAT_EQ(left(upper), 0.765f);
    struct Case {
        double u;
        float alpha;
    };
    // After the shrink the pair blinks: hidden at 0.03, shown from 0.05 to 0.11, then hidden from
    // 0.12 and still hidden at 0.5.
    for (const Case& c : {Case{0.03, 0}, {0.05, 0.9f}, {0.11, 0.9f}, {0.12, 0}, {0.5, 0}}) {
        animator.shrinkBars(&group, 0.85f, 1, 0.5 + c.u);
        EXPECT_EQ(alpha(lower), c.alpha) << c.u;
        EXPECT_EQ(alpha(upper), c.alpha) << c.u;
    }
}

TEST(CreditAnimator, RingGrowsToFullRadiusThenRevealsTheLetter) {
    CreditAnimator animator(flatId);
    SceneStore store;
    Node glyph;
    Object letterQuad(4, 2);
    Object* letter = &letterQuad;
    letter->setAllColours(Vec4(1, 1, 1, 0));
    glyph.object = letter;
    // The first reveal call moves the letter into a child node and leaves the glyph itself with no
    // object, with the ring and a third node as the other two children.
    animator.addRing(store, &glyph);
    animator.ringRevealLetter(&glyph, 0.75, 0);
    ASSERT_EQ(glyph.children.size(), 3u);
    EXPECT_EQ(glyph.object, nullptr);
    EXPECT_EQ(glyph.children[0]->object, letter);
    Object* ring = glyph.children[1]->object;
    animator.ringRevealLetter(&glyph, 0.75, 0.2475);
    // Vertices 0 and 126 both sit at the ring's top, 0.075 up, so the ring is closed and at full
    // radius by 0.2475.
    EXPECT_TRUE(nearXyz(ring->vertex(0), Vec4(0, 0.075f, 0), 1e-6f));
    EXPECT_TRUE(nearXyz(ring->vertex(126), Vec4(0, 0.075f, 0), 1e-5f));
    animator.ringRevealLetter(&glyph, 0.75, 0.5);  // in the turn's settle window
    EXPECT_EQ(glyph.children[0]->rotation.z, 0);
    EXPECT_EQ(alpha(glyph.children[2]->object), 0);
    animator.ringRevealLetter(&glyph, 0.75, 0.75);
    // At the end of its 0.75 s, the ring is hidden.
    EXPECT_EQ(alpha(ring), 0);
}

TEST(CreditAnimator, BlinkCountStepsFasterAndFaster) {
    struct Case {
        double length, x;
        int count;
    };
    // The length moves the steps: with length 0.5 the first step lies between 0.0368 and 0.037,
    // and the second comes by 0.1162.
    for (const Case& c : {Case{1, 0, 0},
                          {1, 0.05, 1},
                          {1, 0.1, 2},
                          {1, 0.2, 3},
                          {1, 0.4, 4},
                          {1, 1, 4},
                          {0.5, 0.0368, 0},
                          {0.5, 0.037, 1},
                          {0.5, 0.1162, 2}})
        EXPECT_EQ(CreditAnimator::blinkCount(c.length, c.x), c.count) << c.length << " " << c.x;
}

}  // namespace
