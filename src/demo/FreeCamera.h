#pragma once

#include "renderer/Camera.h"

struct InputState;

// The studio's own camera (F), flown from the pose the scene's camera had: the Up and Down
// arrows move it along its view, Left and Right sideways, and a drag with the left mouse
// button turns it, about the world's vertical and its own horizontal, the way the pointer
// goes. Shift makes both faster. The scene's camera is never touched: the frames are drawn
// from this one instead, and without it the scene's own is there as it always was.
class FreeCamera {
public:
    explicit FreeCamera(const Camera& from) : camera(from) {}

    // Moves by the arrows `input` holds, for `seconds`, and turns by the drag it has
    // gathered, which it takes. True when the pose changed.
    bool fly(InputState& input, double seconds);
    const Camera& pose() const { return camera; }

    static constexpr float unitsPerSecond = 2;
    static constexpr float radiansPerPixel = 0.004f;
    static constexpr float shiftFaster = 4;

private:
    Camera camera;
};
