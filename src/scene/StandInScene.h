#pragma once

#include <GL/glew.h>

#include "matrix/Vec4.h"
#include "object/Node.h"
#include "scene/Scene.h"

// A placeholder for a scene that is not built yet: a plain colour for a few seconds of
// its own clock. Each real scene replaces its stand-in.
class StandInScene : public Scene {
public:
    StandInScene(const Vec4& colour, double duration) : colour(colour), duration(duration) {
        sceneView.root = &root;
    }

    bool update(double time) override {
        if (firstTime < 0) firstTime = time;
        glClearColor(colour.x, colour.y, colour.z, 1);
        return time - firstTime >= duration;
    }

    SceneView view() override { return sceneView; }

private:
    Vec4 colour;
    double duration;
    double firstTime = -1;
    Node root;
    SceneView sceneView;
};
