#pragma once

#include "scene/Camera.h"

struct Node;
struct Object;
struct SkyBox;

// What a scene hands the renderer for one frame. Nothing here is owned.
struct SceneView {
    Node* root = nullptr;
    Camera camera;
    SkyBox* sky = nullptr;        // drawn first, behind everything
    Object* overlay = nullptr;    // full-screen quad drawn last
    Mat4* projection = nullptr;   // null: the default perspective of the current target
};
