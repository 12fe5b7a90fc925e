#pragma once

#include "scene/StandInScene.h"

class Renderer;

class GeomShaderTestScene : public StandInScene {
public:
    explicit GeomShaderTestScene(bool /*lowQuality*/) : StandInScene(Vec4(0.9f, 0.6f, 0.3f, 1), 2.0) {}
};
