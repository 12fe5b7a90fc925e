#pragma once

#include "scene/patterns/Pattern.h"

struct Object;

namespace patterns {

// Twenty black bars turned 45 degrees widen from nothing until they touch at local time 1
// and cover the view; it has no background of its own.
class DiagonalWipePattern : public Pattern {
public:
    explicit DiagonalWipePattern(int materialId);

    void update(double t) override;

    static constexpr int count = 20;
    float length = 5;
    float barWidth = 0.25f;
    float firstX = -2.5f;
    Object* bar;
    Node bars[count];
};

}  // namespace patterns
