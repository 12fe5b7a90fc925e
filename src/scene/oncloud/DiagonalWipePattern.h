#pragma once

#include "scene/oncloud/Pattern.h"

namespace oncloud {

// Twenty black bars on white, the group turned 45 degrees, growing from zero width until
// they touch at 0.517 s and cover the background.
class DiagonalWipePattern : public Pattern {
public:
    explicit DiagonalWipePattern(int materialId);
    void update(double localTime) override;

    float length = 5;
    float barWidth = 0.25f;
    int count = 20;
    float firstX = -2.5f;
};

}  // namespace oncloud
