#pragma once

#include <cstdint>

// What the window callbacks have seen of the keyboard and mouse wheel. Scenes receive its
// address every frame; the callbacks run inside the event poll, so no lock is needed.
struct InputState {
    bool shift = false;
    bool left = false;
    bool right = false;
    bool keypad1 = false;
    bool keypad0 = false;
    bool up = false;
    bool down = false;
    bool keyA = false;
    bool keyD = false;
    bool keyW = false;
    bool keyX = false;
    bool keypad7 = false;
    bool keypad9 = false;
    bool keyP = false;
    bool keyO = false;
    bool keyI = false;
    bool keyU = false;
    bool keyY = false;
    bool keyT = false;
    bool keyR = false;
    bool keyE = false;
    int8_t selector = -1;   // last digit key pressed, -1 before any
    int32_t eventHead = 0;  // next ring entry to write
    // Ring of discrete events with no read index: the oldest entry is simply overwritten.
    uint8_t events[64];

    static constexpr int numEvents = 64;
    static constexpr uint8_t eventTab = 1;
    static constexpr uint8_t eventEnter = 2;
    static constexpr uint8_t eventScrollUp = 3;
    static constexpr uint8_t eventScrollDown = 4;

    // Presses of the keys that move the demo in studio mode (-studio), in order, since the
    // frame loop last took them; held keys repeat the moves that repeat (arrows, steps).
    // Recorded in every run and read only by the studio, so the demo's keys stay as they are.
    enum class StudioKey : uint8_t {
        pause,        // P
        back,         // Left: a second back; with Shift, ten
        forward,      // Right
        backTen,      //
        forwardTen,   //
        stepBack,     // comma: a frame back
        stepForward,  // period
        start,        // Home
        scene1,       // 1 to 4: the start of that scene
        scene2,       //
        scene3,       //
        scene4,       //
        overlay,      // H
        loopStart,    // I: the loop range starts at the frame shown
        loopEnd,      // O: and ends there
        loopClear,    // L
        render,       // R: print the commands that render the loop range
        screenshot,   // S: save the frame shown
        freeCamera,   // F: fly a camera of one's own, or back to the scene's
        printCamera,  // C: print the camera's pose as a line of a camera path
    };
    static constexpr int maxStudioKeys = 16;
    StudioKey studioKeys[maxStudioKeys];
    int numStudioKeys = 0;  // presses beyond maxStudioKeys in one frame are dropped

    // The pointer, in window pixels, and how far it moved with the left button held since
    // the studio last took the drag (its free camera turns by it).
    double pointerX = 0, pointerY = 0;
    bool dragging = false;
    double dragX = 0, dragY = 0;

    InputState();
    void pushEvent(uint8_t code);
    void pushStudioKey(StudioKey key);
};

// The one record for the whole process, filled by the callbacks in InputCallbacks.
extern InputState inputState;
