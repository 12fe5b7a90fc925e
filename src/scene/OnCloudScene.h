#pragma once

#include "scene/Scene.h"
#include "scene/oncloud/Pattern.h"

// The pattern source of the opening scene: one of six short black-and-white animations,
// chosen by the owner before each frame and rendered into the projector's texture. It is
// not in the frame loop's table and never finishes by itself.
class OnCloudScene : public Scene {
public:
    using Pattern = oncloud::Pattern;
    static constexpr int numPatterns = 6;

    // Builds the six patterns, each with its own material.
    OnCloudScene();

    // Makes `pattern` (1 ... 6) current for the next frames.
    void choose(int pattern);
    // Hangs the current pattern under the root, starts its clock on its first frame,
    // animates it and sets its background as the clear colour. Always false.
    bool update(double time) override;
    SceneView view() override { return sceneView; }

    SceneView sceneView;
    Pattern* patterns[numPatterns + 1] = {};  // slot 0 stays empty
    int currentPattern = 0;
};
