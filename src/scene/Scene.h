#pragma once

#include "renderer/SceneView.h"

struct InputState;

// A piece of the demo's content: given a time, it moves its own node tree and camera and
// describes the frame in a SceneView. A scene owns what it built (its nodes, objects and
// lights, its nested scenes) and is owned by its concrete type, never deleted through this
// interface. It holds pointers into itself, so it is neither copied nor moved. What it
// changes from frame to frame it hands out as a plain value of its own State type, with no
// pointer into it (state()), and takes back (restore()): the scene then plays on exactly as
// it did from the moment the state was taken. Values a scene rewrites on every update from
// its state and the time are not part of it; the next update writes them.
class Scene {
public:
    // Ignores the input (no scene is interactive; nested scenes get none, a null pointer)
    // and forwards to update.
    virtual bool frame(double time, const InputState* /*input*/) { return update(time); }
    // Moves the scene to `time`; true once a top-level scene has finished. Touches no GL
    // state, so that the demo can be advanced to any moment without drawing it.
    virtual bool update(double time) = 0;
    virtual SceneView view() = 0;
    // Draws the pictures this frame projects from nested scenes into their projector
    // targets. Called on drawn frames only, after frame() and before the view is drawn.
    virtual void drawProjections() {}

    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

protected:
    ~Scene() = default;
};
