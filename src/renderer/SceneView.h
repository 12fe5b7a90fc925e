#pragma once

#include "matrix/Vec4.h"
#include "renderer/Camera.h"

struct Node;
struct Object;
struct SkyBox;

// What a scene hands the renderer for one frame. Nothing here is owned: the scene keeps what
// the pointers name.
struct SceneView {
    Node* root = nullptr;
    Camera camera;
    SkyBox* sky = nullptr;       // drawn first, behind everything
    float skyBrightness = 1;     // what the sky's colours are multiplied by
    Object* overlay = nullptr;   // full-screen quad drawn last
    Mat4* projection = nullptr;  // null: the default perspective of the current target
    // The background the target is cleared to. It travels with the view, not as GL state,
    // so that a scene can move to any time without touching GL.
    Vec4 clearColour = Vec4(0, 0, 0, 1);
};
