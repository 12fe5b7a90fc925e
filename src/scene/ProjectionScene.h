#pragma once

#include "scene/StandInScene.h"

class CloudScene;
class KasaScene;
class Renderer;

class ProjectionScene : public StandInScene {
public:
    ProjectionScene(Renderer* /*renderer*/, CloudScene* /*cloud*/, KasaScene* /*kasa*/)
        : StandInScene(Vec4(0.2f, 0.2f, 0.3f, 1), 2.0) {}
};
