#pragma once

#include "scene/oncloud/ChevronWipePattern.h"

namespace oncloud {

// The chevrons slide in from the left one after another, the last child first; once all
// have arrived (0.5 s) the group turns a quarter turn.
class ChevronWipePatternA : public ChevronWipePattern {
public:
    explicit ChevronWipePatternA(int materialId) : ChevronWipePattern(materialId) {}
    void update(double localTime) override;

    float startX = -5.4f;
};

}  // namespace oncloud
