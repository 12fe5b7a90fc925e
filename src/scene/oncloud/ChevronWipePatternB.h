#pragma once

#include "scene/oncloud/ChevronWipePattern.h"

namespace oncloud {

// The chevrons already in place; the group turns a quarter turn from the first frame.
class ChevronWipePatternB : public ChevronWipePattern {
public:
    explicit ChevronWipePatternB(int materialId) : ChevronWipePattern(materialId) {}
    void update(double localTime) override;
};

}  // namespace oncloud
