#pragma once

#include "scene/oncloud/OnCloudPattern.h"

struct Light;

// A white cube tumbling on black, lit from the side.
class PlainOldCubePattern : public OnCloudPattern {
public:
    // `materialId` names a lit material (the general program, no specular highlight).
    explicit PlainOldCubePattern(int materialId);
    void update(double localTime) override;

    Node* cube;
    Light* light;
};
