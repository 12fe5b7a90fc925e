#pragma once

#include "object/Node.h"
#include "object/NodePose.h"
#include "object/Object.h"
#include "scene/Pattern.h"

namespace oncloud {

// Eleven alternating black and white chevrons pointing along +x, lined up 0.5 apart from
// x = 0.6 leftwards, on white, then a quarter turn of the whole group. Two entries:
// sliding in from the left one after another, the last child first, the group turning once
// all have arrived (0.5 s); or standing in place from the first frame, the group turning at
// once.
class ChevronWipePattern : public Pattern {
public:
    enum class Entry { slideIn, inPlace };
    static constexpr int count = 11;

    ChevronWipePattern(int materialId, Entry entry);
    void update(double localTime) override;

    // Where chevron i comes to rest; chevron i is child count - 1 - i.
    float target(int i) const { return firstTarget - i * spacing; }

    // A chevron that has not set off is left where it is, and the group turns only once
    // all have arrived: the poses are what the frames so far left.
    struct State {
        NodePose group;
        NodePose chevrons[count];
    };
    State state() const;
    void restore(const State& state);

private:
    Node* chevron(int i) const { return node.children[count - 1 - i]; }
    // Turns the group by a quarter turn eased in and out over the progress s (unclamped).
    void turn(double s);

    static constexpr float size = 5.25f;
    static constexpr float spacing = 0.5f;
    static constexpr float firstTarget = 0.6f;
    static constexpr float startX = -5.4f;  // where a sliding chevron sets off

    Entry entry;
    Object blackChevron;
    Object whiteChevron;
    Node chevrons[count];
};

}  // namespace oncloud
