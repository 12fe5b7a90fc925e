#pragma once

#include "object/MeshValues.h"
#include "object/Node.h"
#include "object/NodePose.h"
#include "object/Object.h"
#include "scene/Pattern.h"

namespace patterns {

// Six thin black rings sweep round clockwise from the top, are picked up by a front that
// carries them outward into one circle, which then shrinks away as four quarter arcs.
class CirclePattern : public Pattern {
public:
    explicit CirclePattern(int materialId);

    void update(double t) override;

    static constexpr int numArcs = 6;
    static constexpr float ringWidth = 0.02f;

    // Radius of ring i.
    static float ringRadius(int i);

    Node arcs[numArcs];

    // Each phase leaves the rings as its last frame drew them, and rings taken off stay off.
    struct State {
        NodePose arcs[numArcs];
        MeshValues strips[numArcs];
        bool shown[numArcs];
    };
    State state() const;
    void restore(const State& state);

private:
    // Takes ring i off the pattern node wherever it hangs; the rest keep their order.
    void removeArc(int i);

    Object arcObjects[numArcs];
};

}  // namespace patterns
