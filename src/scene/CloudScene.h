#pragma once

#include "scene/StandInScene.h"

class Renderer;

class CloudScene : public StandInScene {
public:
    explicit CloudScene(Renderer* /*renderer*/) : StandInScene(Vec4(0.35f, 0.55f, 0.85f, 1), 2.0) {}
};
