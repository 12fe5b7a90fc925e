#pragma once

#include "renderer/SceneView.h"

struct InputState;

// A piece of the demo's content: given a time, it moves its own node tree and camera and
// describes the frame in a SceneView. A scene owns what it built (its nodes, objects and
// lights, its nested scenes) and is owned by its concrete type, never deleted through this
// interface. It holds pointers into itself, so it is never moved, and a copy is only ever
// a snapshot of its state: its pointers still lead into the scene it was taken from, so it
// is never played or drawn itself, only assigned back to that scene (Demo::Snapshot), which
// then plays on from the moment it was taken.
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

protected:
    Scene(const Scene&) = default;
    Scene& operator=(const Scene&) = default;
    ~Scene() = default;
};
