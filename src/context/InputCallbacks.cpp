/*
 * Translates GLFW window input into the shared inputState that the rest of the program reads. Keys
 * can set held-key flags, queue studio moves and events, and set the digit selector; one key can
 * do several of these at once. Scrolling queues scroll events only once a digit has been chosen,
 * and pointer motion adds up to a drag while the left button is held. installInputCallbacks
 * connects all of these to a window, and GLFW then calls them while it processes events.
 */
#include "context/InputCallbacks.h"

#include <GLFW/glfw3.h>

#include <cmath>

#include "util/InputState.h"
#include "util/Log.h"

namespace {

// The held-key flag a key code drives, or nullptr for keys that are not flags.
bool* flagFor(InputState& s, int key) {
    // Some keys share a flag: both Shift keys, and each letter with its keypad key. Releasing one
    // of a pair clears the flag even while the other is still held.
    switch (key) {
        case GLFW_KEY_LEFT_SHIFT:
        case GLFW_KEY_RIGHT_SHIFT: return &s.shift;
        case GLFW_KEY_LEFT: return &s.left;
        case GLFW_KEY_RIGHT: return &s.right;
        case GLFW_KEY_KP_1: return &s.keypad1;
        case GLFW_KEY_KP_0: return &s.keypad0;
        case GLFW_KEY_UP: return &s.up;
        case GLFW_KEY_DOWN: return &s.down;
        case GLFW_KEY_A:
        case GLFW_KEY_KP_4: return &s.keyA;
        case GLFW_KEY_D:
        case GLFW_KEY_KP_6: return &s.keyD;
        case GLFW_KEY_W:
        case GLFW_KEY_KP_8: return &s.keyW;
        case GLFW_KEY_X:
        case GLFW_KEY_KP_2: return &s.keyX;
        case GLFW_KEY_KP_7: return &s.keypad7;
        case GLFW_KEY_KP_9: return &s.keypad9;
        case GLFW_KEY_P: return &s.keyP;
        case GLFW_KEY_O: return &s.keyO;
        case GLFW_KEY_I: return &s.keyI;
        case GLFW_KEY_U: return &s.keyU;
        case GLFW_KEY_Y: return &s.keyY;
        case GLFW_KEY_T: return &s.keyT;
        case GLFW_KEY_R: return &s.keyR;
        case GLFW_KEY_E: return &s.keyE;
        default: return nullptr;
    }
}

// The studio's move for a key, pressed or repeated; false for keys that move nothing or do
// not repeat. The moves that go on while a key is held repeat: the arrows and the steps.
bool studioKeyFor(int key, int mods, bool repeat, InputState::StudioKey& move) {
    using Key = InputState::StudioKey;
    // Shift is the only modifier looked at: Shift+Left gives backTen instead of back.
    const bool shift = (mods & GLFW_MOD_SHIFT) != 0;
    switch (key) {
        case GLFW_KEY_LEFT: move = shift ? Key::backTen : Key::back; return true;
        case GLFW_KEY_RIGHT: move = shift ? Key::forwardTen : Key::forward; return true;
        case GLFW_KEY_COMMA: move = Key::stepBack; return true;
        case GLFW_KEY_PERIOD: move = Key::stepForward; return true;
        default: break;
    }
    // Every move below happens once per press: holding P gives one pause, not one for each repeat.
    if (repeat) return false;
    switch (key) {
        case GLFW_KEY_P: move = Key::pause; return true;
        case GLFW_KEY_HOME: move = Key::start; return true;
        case GLFW_KEY_1: move = Key::scene1; return true;
        case GLFW_KEY_2: move = Key::scene2; return true;
        case GLFW_KEY_3: move = Key::scene3; return true;
        case GLFW_KEY_4: move = Key::scene4; return true;
        case GLFW_KEY_H: move = Key::overlay; return true;
        case GLFW_KEY_I: move = Key::loopStart; return true;
        case GLFW_KEY_O: move = Key::loopEnd; return true;
        case GLFW_KEY_L: move = Key::loopClear; return true;
        case GLFW_KEY_R: move = Key::render; return true;
        case GLFW_KEY_S: move = Key::screenshot; return true;
        case GLFW_KEY_F: move = Key::freeCamera; return true;
        case GLFW_KEY_C: move = Key::printCamera; return true;
        default: return false;
    }
}

}  // namespace

// A key can act in more than one way. Pressing Left queues back and sets left; pressing 1 queues
// scene1 and sets the selector to 1; pressing P queues pause and sets keyP.
void keyCallback(GLFWwindow* window, int key, int /*scancode*/, int action, int mods) {
    // Escape, Enter and Tab act only on GLFW_PRESS, so a held key neither repeats them nor fires
    // again on release.
    bool pressed = action == GLFW_PRESS;
    InputState::StudioKey move;
    if (action != GLFW_RELEASE && studioKeyFor(key, mods, action == GLFW_REPEAT, move))
        inputState.pushStudioKey(move);
    // No action is checked here, so Space logs the time on press, on repeat and on release.
    if (key == GLFW_KEY_SPACE) {
        LOG_INFO("Time: %f", glfwGetTime());
    } else if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) {
        // The digit keys' codes are consecutive, so key 3 gives 3. The selector is set on release
        // too, which leaves it unchanged.
        inputState.selector = static_cast<int8_t>(key - GLFW_KEY_0);
    } else if (bool* flag = flagFor(inputState, key)) {
        *flag = action != GLFW_RELEASE;
    } else if (key == GLFW_KEY_ESCAPE && pressed) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    } else if (key == GLFW_KEY_ENTER && pressed) {
        inputState.pushEvent(InputState::eventEnter);
    } else if (key == GLFW_KEY_TAB && pressed) {
        inputState.pushEvent(InputState::eventTab);
    }
}

// Typed characters are received but not used.
void characterCallback(GLFWwindow* /*window*/, unsigned int /*codepoint*/) {}

void scrollCallback(GLFWwindow* /*window*/, double /*x*/, double y) {
    // Scrolls too small to register, and scrolls before any digit key, are ignored.
    // (Compared as a float: the truncated integer is 0 exactly when the magnitude is below 1.)
    float scaled = static_cast<float>(y) * 1000000.0f;
    // With y = 0.0000005, scaled is 0.5, so the scroll is ignored; y = 1 gives 1000000 and queues
    // a scroll up.
    if (std::fabs(scaled) < 1.0f || inputState.selector < 0) return;
    inputState.pushEvent(y > 0 ? InputState::eventScrollUp : InputState::eventScrollDown);
}

void mouseButtonCallback(GLFWwindow* /*window*/, int button, int action, int /*mods*/) {
    // Other buttons are ignored; releasing the left button ends the drag.
    if (button == GLFW_MOUSE_BUTTON_LEFT) inputState.dragging = action == GLFW_PRESS;
}

void pointerCallback(GLFWwindow* /*window*/, double x, double y) {
    // Only movement made while dragging is added, measured from the previous pointer event.
    if (inputState.dragging) {
        inputState.dragX += x - inputState.pointerX;
        inputState.dragY += y - inputState.pointerY;
    }
    // The position is updated even when nothing is dragged, so the first movement after a press is
    // measured from where the pointer really was.
    inputState.pointerX = x;
    inputState.pointerY = y;
}

// Each glfwSet call replaces any callback the window had before; the window must already exist.
void installInputCallbacks(GLFWwindow* window) {
    glfwSetKeyCallback(window, keyCallback);
    glfwSetCharCallback(window, characterCallback);
    glfwSetScrollCallback(window, scrollCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    glfwSetCursorPosCallback(window, pointerCallback);
}
