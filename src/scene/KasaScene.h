#pragma once

#include "scene/StandInScene.h"

class Renderer;

class KasaScene : public StandInScene {
public:
    explicit KasaScene(Renderer* /*renderer*/) : StandInScene(Vec4(0.85f, 0.8f, 0.9f, 1), 2.0) {}
};
