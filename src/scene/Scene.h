#pragma once

#include "scene/SceneView.h"

struct InputState;

// A piece of the demo's content: given a time, it moves its own node tree and camera and
// describes the frame in a SceneView. Scenes are never destroyed.
class Scene {
public:
    // Ignores the input (no scene is interactive; nested scenes get none, a null pointer)
    // and forwards to update.
    virtual bool frame(double time, const InputState* /*input*/) { return update(time); }
    // Moves the scene to `time`; true once a top-level scene has finished.
    virtual bool update(double time) = 0;
    virtual SceneView view() = 0;

protected:
    ~Scene() = default;
};
