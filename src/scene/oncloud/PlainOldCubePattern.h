#pragma once

#include "scene/oncloud/Pattern.h"

struct Light;

namespace oncloud {

// A white cube tumbling on black, lit from the side.
class PlainOldCubePattern : public Pattern {
public:
    // `materialId` names a lit material (the general program, no specular highlight).
    explicit PlainOldCubePattern(int materialId);
    void update(double localTime) override;

    Node* cube;
    Light* light;
};

}  // namespace oncloud
