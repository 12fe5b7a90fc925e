/*
 * Drives the GLFW key, scroll, mouse-button and pointer callbacks directly with a null window and
 * checks what they write into the global `inputState`. The fixture resets that record before each
 * test. Held keys set and clear flags. Digits set a selector that enables scroll events. Tab,
 * Enter and scroll go into a 64-slot event ring. Studio keys queue up to a per-frame limit, which
 * the caller drains. Left-button drags add up pointer moves. Space logs the clock.
 */
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "context/InputCallbacks.h"
#include "support/CapturedStdout.h"
#include "util/InputState.h"

namespace {

// A key code paired with the `InputState` flag it should drive, read through the member pointer.
struct Case {
    int key;
    bool InputState::*flag;
};
// Both shifts share one flag, and each letter/keypad pair (A and KP_4, D and KP_6, W and KP_8, X
// and KP_2) also shares one.
const Case flagKeys[] = {
    {GLFW_KEY_LEFT_SHIFT, &InputState::shift},
    {GLFW_KEY_RIGHT_SHIFT, &InputState::shift},
    {GLFW_KEY_LEFT, &InputState::left},
    {GLFW_KEY_RIGHT, &InputState::right},
    {GLFW_KEY_KP_1, &InputState::keypad1},
    {GLFW_KEY_KP_0, &InputState::keypad0},
    {GLFW_KEY_UP, &InputState::up},
    {GLFW_KEY_DOWN, &InputState::down},
    {GLFW_KEY_A, &InputState::keyA},
    {GLFW_KEY_KP_4, &InputState::keyA},
    {GLFW_KEY_D, &InputState::keyD},
    {GLFW_KEY_KP_6, &InputState::keyD},
    {GLFW_KEY_W, &InputState::keyW},
    {GLFW_KEY_KP_8, &InputState::keyW},
    {GLFW_KEY_X, &InputState::keyX},
    {GLFW_KEY_KP_2, &InputState::keyX},
    {GLFW_KEY_KP_7, &InputState::keypad7},
    {GLFW_KEY_KP_9, &InputState::keypad9},
    {GLFW_KEY_P, &InputState::keyP},
    {GLFW_KEY_O, &InputState::keyO},
    {GLFW_KEY_I, &InputState::keyI},
    {GLFW_KEY_U, &InputState::keyU},
    {GLFW_KEY_Y, &InputState::keyY},
    {GLFW_KEY_T, &InputState::keyT},
    {GLFW_KEY_R, &InputState::keyR},
    {GLFW_KEY_E, &InputState::keyE},
};

class InputCallbacks : public ::testing::Test {
protected:
    // `inputState` is global, so without this reset one test's keys and events would carry into
    // the next.
    void SetUp() override { inputState = InputState(); }
    // Scancode and mods are always 0 here, and the null window works because the callbacks write
    // only to the global record.
    static void key(int key, int action) { keyCallback(nullptr, key, 0, action, 0); }
};

TEST_F(InputCallbacks, FreshRecordHasDocumentedInitialValues) {
    EXPECT_EQ(inputState.selector, -1);
    EXPECT_EQ(inputState.eventHead, 0);
    // Each of the 64 event slots starts as 0xCC, so an unwritten slot can be told apart from a
    // written one.
    for (int i = 0; i < 64; ++i) EXPECT_EQ(inputState.events[i], 0xCC) << i;
    for (const Case& c : flagKeys) EXPECT_FALSE(inputState.*c.flag) << c.key;
}

TEST_F(InputCallbacks, FlagKeysFollowDownState) {
    for (const Case& c : flagKeys) {
        key(c.key, GLFW_PRESS);
        EXPECT_TRUE(inputState.*c.flag) << "press " << c.key;
        key(c.key, GLFW_RELEASE);
        EXPECT_FALSE(inputState.*c.flag) << "release " << c.key;
        key(c.key, GLFW_REPEAT);
        // A repeat sets the flag again just as a press does. The release after it leaves the flag
        // clear for the next entry.
        EXPECT_TRUE(inputState.*c.flag) << "repeat " << c.key;
        key(c.key, GLFW_RELEASE);
    }
}

TEST_F(InputCallbacks, LetterAndKeypadShareAFlagAndEitherReleaseClearsIt) {
    key(GLFW_KEY_A, GLFW_PRESS);
    key(GLFW_KEY_KP_4, GLFW_PRESS);
    key(GLFW_KEY_KP_4, GLFW_RELEASE);
    // The flag is a single bool, not a count, so releasing KP_4 clears it even though A was never
    // released.
    EXPECT_FALSE(inputState.keyA);
}

TEST_F(InputCallbacks, OtherKeysChangeNothing) {
    for (int k : {GLFW_KEY_B, GLFW_KEY_KP_3, GLFW_KEY_KP_5, GLFW_KEY_F1, GLFW_KEY_LEFT_CONTROL})
        key(k, GLFW_PRESS);
    for (const Case& c : flagKeys) EXPECT_FALSE(inputState.*c.flag) << c.key;
    EXPECT_EQ(inputState.selector, -1);
    EXPECT_EQ(inputState.eventHead, 0);
}

TEST_F(InputCallbacks, DigitSetsSelectorOnEveryActionAndEnablesScrollEvents) {
    scrollCallback(nullptr, 0, 1.0);
    EXPECT_EQ(inputState.eventHead, 0) << "no digit yet: scroll ignored";
    key(GLFW_KEY_7, GLFW_PRESS);
    key(GLFW_KEY_7, GLFW_RELEASE);
    EXPECT_EQ(inputState.selector, 7);
    key(GLFW_KEY_0, GLFW_RELEASE);
    EXPECT_EQ(inputState.selector, 0);
    scrollCallback(nullptr, 5.0, 1.0);
    scrollCallback(nullptr, 0, -0.5);
    scrollCallback(nullptr, 0, 0.0000004);  // truncates to 0 after scaling by a million
    scrollCallback(nullptr, 0, -0.0000004);
    scrollCallback(nullptr, 3.0, 0.0);  // horizontal only
    ASSERT_EQ(inputState.eventHead, 2);
    EXPECT_EQ(inputState.events[0], 3);
    EXPECT_EQ(inputState.events[1], 4);
    EXPECT_EQ(inputState.events[2], 0xCC);
}

// Tab records 1 and Enter records 2, each only on a press. The repeat and the releases add
// nothing, leaving two events.
TEST_F(InputCallbacks, EnterAndTabRecordOnPressOnly) {
    key(GLFW_KEY_TAB, GLFW_PRESS);
    key(GLFW_KEY_TAB, GLFW_REPEAT);
    key(GLFW_KEY_TAB, GLFW_RELEASE);
    key(GLFW_KEY_ENTER, GLFW_PRESS);
    key(GLFW_KEY_ENTER, GLFW_RELEASE);
    ASSERT_EQ(inputState.eventHead, 2);
    EXPECT_EQ(inputState.events[0], 1);
    EXPECT_EQ(inputState.events[1], 2);
}

// Sixty-four Tabs fill slots 0 to 63 and bring the head back to 0. The next event then overwrites
// slot 0 and moves the head to 1, with slot 1 still holding a Tab.
TEST_F(InputCallbacks, RingWrapsAfterSixtyFourEvents) {
    for (int i = 0; i < 64; ++i) key(GLFW_KEY_TAB, GLFW_PRESS);
    EXPECT_EQ(inputState.eventHead, 0);
    key(GLFW_KEY_ENTER, GLFW_PRESS);
    EXPECT_EQ(inputState.eventHead, 1);
    EXPECT_EQ(inputState.events[0], 2) << "65th event overwrote entry 0";
    EXPECT_EQ(inputState.events[1], 1);
}

// The studio's keys are recorded in the order pressed; the moves that go on while a key is
// held repeat, the others do not, and releases record nothing. Shift makes the arrows ten
// seconds. The record's own flags and selector still follow the same keys, so that I, O and
// R do for the scenes what they always did.
TEST_F(InputCallbacks, StudioKeysAreRecordedInOrderAndHeldMovesRepeat) {
    using K = InputState::StudioKey;
    const struct {
        int key, action, mods;
    } presses[] = {
        {GLFW_KEY_P, GLFW_PRESS, 0},
        {GLFW_KEY_P, GLFW_REPEAT, 0},
        {GLFW_KEY_P, GLFW_RELEASE, 0},
        {GLFW_KEY_LEFT, GLFW_PRESS, 0},
        {GLFW_KEY_LEFT, GLFW_REPEAT, 0},
        {GLFW_KEY_RIGHT, GLFW_PRESS, GLFW_MOD_SHIFT},
        {GLFW_KEY_LEFT, GLFW_PRESS, GLFW_MOD_SHIFT},
        {GLFW_KEY_COMMA, GLFW_REPEAT, 0},
        {GLFW_KEY_PERIOD, GLFW_PRESS, 0},
        {GLFW_KEY_HOME, GLFW_PRESS, 0},
        {GLFW_KEY_HOME, GLFW_REPEAT, 0},
        {GLFW_KEY_1, GLFW_PRESS, 0},
        {GLFW_KEY_4, GLFW_PRESS, 0},
        {GLFW_KEY_5, GLFW_PRESS, 0},
        {GLFW_KEY_H, GLFW_PRESS, 0},
        {GLFW_KEY_H, GLFW_RELEASE, 0},
        {GLFW_KEY_I, GLFW_PRESS, 0},
        {GLFW_KEY_I, GLFW_REPEAT, 0},
        {GLFW_KEY_O, GLFW_PRESS, 0},
        {GLFW_KEY_L, GLFW_PRESS, 0},
        {GLFW_KEY_R, GLFW_PRESS, 0},
        {GLFW_KEY_S, GLFW_PRESS, GLFW_MOD_SHIFT},
        {GLFW_KEY_F, GLFW_PRESS, 0},
        {GLFW_KEY_F, GLFW_RELEASE, 0},
        {GLFW_KEY_C, GLFW_PRESS, 0},
    };
    // Taken after every press, as frames would take them.
    std::vector<K> recorded;
    // The queue is copied out and emptied after each call, as a frame would. Presses that add no
    // studio key, such as the repeat of P or the release of H, add nothing to `recorded`.
    for (const auto& p : presses) {
        keyCallback(nullptr, p.key, 0, p.action, p.mods);
        recorded.insert(recorded.end(), inputState.studioKeys,
                        inputState.studioKeys + inputState.numStudioKeys);
        inputState.numStudioKeys = 0;
    }
    // Traced in order: P gives pause. LEFT press and repeat give back twice. Shifted RIGHT and
    // LEFT give the ten-second moves. A COMMA repeat gives stepBack. HOME's repeat adds nothing
    // after start. 5 adds no key but sets the selector. I's repeat adds nothing after loopStart.
    // Shifted S gives screenshot.
    const std::vector<K> expected = {
        K::pause,       K::back,      K::back,   K::forwardTen, K::backTen,    K::stepBack,
        K::stepForward, K::start,     K::scene1, K::scene4,     K::overlay,    K::loopStart,
        K::loopEnd,     K::loopClear, K::render, K::screenshot, K::freeCamera, K::printCamera};
    EXPECT_EQ(recorded, expected);
    // LEFT was pressed and never released, so its flag stays set alongside the studio keys.
    EXPECT_TRUE(inputState.left);
    EXPECT_EQ(inputState.selector, 5);
    EXPECT_TRUE(inputState.keyI && inputState.keyO && inputState.keyR);
}

// The pointer's moves add up to a drag only while the left button is held.
TEST_F(InputCallbacks, PointerMovesWithTheLeftButtonHeldAddUpToADrag) {
    pointerCallback(nullptr, 100, 50);
    pointerCallback(nullptr, 120, 40);
    mouseButtonCallback(nullptr, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);
    pointerCallback(nullptr, 130, 40);
    EXPECT_EQ(inputState.dragX, 0);
    mouseButtonCallback(nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    pointerCallback(nullptr, 140, 45);
    pointerCallback(nullptr, 135, 60.5);
    mouseButtonCallback(nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    pointerCallback(nullptr, 0, 0);
    EXPECT_EQ(inputState.dragX, 5);
    EXPECT_EQ(inputState.dragY, 20.5);
}

// Press i fills slot i, alternating PERIOD and COMMA. Presses past the limit are dropped rather
// than overwriting, so the last slot keeps press maxStudioKeys-1, which the test expects to be a
// COMMA (stepBack).
TEST_F(InputCallbacks, StudioKeysBeyondWhatOneFrameHoldsAreDropped) {
    for (int i = 0; i < InputState::maxStudioKeys + 5; ++i)
        key(i % 2 == 0 ? GLFW_KEY_PERIOD : GLFW_KEY_COMMA, GLFW_PRESS);
    EXPECT_EQ(inputState.numStudioKeys, InputState::maxStudioKeys);
    EXPECT_EQ(inputState.studioKeys[InputState::maxStudioKeys - 1],
              InputState::StudioKey::stepBack);
}

// Press, repeat and release each log one time line, and the log names the source file it came
// from.
TEST_F(InputCallbacks, SpaceLogsTheClockOnPressRepeatAndRelease) {
    CapturedStdout captured;
    key(GLFW_KEY_SPACE, GLFW_PRESS);
    key(GLFW_KEY_SPACE, GLFW_REPEAT);
    key(GLFW_KEY_SPACE, GLFW_RELEASE);
    std::string out = captured.text();
    size_t lines = 0;
    for (size_t p = out.find("INFO:  Time: "); p != std::string::npos;
         p = out.find("INFO:  Time: ", p + 1))
        ++lines;
    EXPECT_EQ(lines, 3u) << out;
    EXPECT_NE(out.find("(context/InputCallbacks.cpp)"), std::string::npos) << out;
}

}  // namespace
