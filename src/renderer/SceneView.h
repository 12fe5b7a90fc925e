#pragma once

#include "matrix/Vec4.h"
#include "renderer/Camera.h"

struct Node;
struct Object;
struct SkyBox;

// What a scene hands the renderer for one frame. Nothing here is owned.
struct SceneView {
    Node* root = nullptr;
    Camera camera;
    SkyBox* sky = nullptr;       // drawn first, behind everything
    Object* overlay = nullptr;   // full-screen quad drawn last
    Mat4* projection = nullptr;  // null: the default perspective of the current target
    // The background the target is cleared to. It travels with the view, not as GL state,
    // so that a scene can move to any time without touching GL.
    Vec4 clearColour = Vec4(0, 0, 0, 1);
};
