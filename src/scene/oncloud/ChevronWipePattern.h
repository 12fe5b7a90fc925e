#pragma once

#include <vector>

#include "scene/oncloud/Pattern.h"

namespace oncloud {

// Eleven alternating black and white chevrons pointing along +x, lined up at `targets`,
// and a quarter turn of the whole group. The two variants differ in how they get there.
class ChevronWipePattern : public Pattern {
public:
    float size = 5.25f;
    float spacing = 0.5f;
    int count = 11;
    float firstTarget = 0.6f;
    std::vector<float> targets;  // x of chevron i; chevron i is child count - 1 - i

protected:
    explicit ChevronWipePattern(int materialId);

    Node* chevron(int i) const;
    // Turns the group by a quarter turn eased in and out over the progress s (unclamped).
    void turn(double s);
};

}  // namespace oncloud
