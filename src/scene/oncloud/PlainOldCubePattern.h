#pragma once

#include "object/Light.h"
#include "object/Node.h"
#include "object/Object.h"
#include "scene/Pattern.h"

namespace oncloud {

// A white cube tumbling on black, lit from the side.
class PlainOldCubePattern : public Pattern {
public:
    // `materialId` names a lit material (the general program, no specular highlight).
    explicit PlainOldCubePattern(int materialId);
    void update(double localTime) override;

    Object cubeObject;
    Node cube;
    Light light;
    Node lightNode;
};

}  // namespace oncloud
