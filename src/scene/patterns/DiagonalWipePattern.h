#pragma once

#include <optional>

#include "object/Node.h"
#include "object/Object.h"
#include "scene/Pattern.h"

namespace patterns {

// Twenty black bars turned 45 degrees widen from nothing until they touch at local time
// `fullAt` and cover the view, then go on widening. The opening shows them on white for
// exactly as long as they take to touch; the second scene shows them over whatever
// background its other patterns give, touching after a second.
class DiagonalWipePattern : public Pattern {
public:
    DiagonalWipePattern(int materialId, std::optional<Vec4> background, double fullAt);

    void update(double t) override;

    static constexpr int count = 20;
    static constexpr float length = 5;
    static constexpr float barWidth = 0.25f;
    static constexpr float firstX = -2.5f;

private:
    double widthPerSecond;  // bar widths a second
    Object bar;
    Node bars[count];
};

}  // namespace patterns
