#pragma once

#include "object/NodePose.h"
#include "object/Object.h"
#include "scene/Pattern.h"

namespace patterns {

class HexPattern;

// Blue hexagonal rings joined by black walls rush towards the viewer along a parabola
// that drifts right and down; once the first ring arrives the tunnel centres and slowly
// turns. The first ring to pass the camera clears the honeycomb.
class TunnelPattern : public Pattern {
public:
    TunnelPattern(int materialId, HexPattern* honeycomb);

    void update(double t) override;

    struct Ring {
        double startTime;  // local time at which the ring appeared
        Vec4 position;
    };

    static constexpr int maxRings = 19;  // a ring every 1/6 s, living 3 s
    static constexpr float speed = 6;    // units a second towards the viewer

    // The rings, newest first.
    int numRings() const { return count; }
    const Ring& ring(int i) const { return rings[(first + i) % bufferSize]; }
    const Object& walls() const { return tunnel; }

    // The rings, when the first arrived, and the tunnel's pose, which the patterns that
    // follow its turn read before it moves in a frame. The walls are rebuilt from the rings
    // on every update.
    struct State;
    State state() const;
    void restore(const State& state);

private:
    Ring& slot(int i) { return rings[(first + i) % bufferSize]; }
    void rebuildObject();

    static constexpr float zStart = -15;
    static constexpr float zEnd = 3;
    static constexpr float spacing = 1;

    // A new ring comes before the oldest one leaves, in the same frame.
    static constexpr int bufferSize = maxRings + 1;

    HexPattern* honeycomb;
    Ring rings[bufferSize];  // a ring buffer: `count` rings from `first` on
    int first = 0;
    int count = 0;
    Object tunnel;
    double firstArrival = -1;
};

struct TunnelPattern::State {
    Ring rings[bufferSize];
    int first;
    int count;
    double firstArrival;
    NodePose node;
};

// A pattern shown over the tunnel's black that follows the tunnel's turn (the wedge, the
// scan and the lines).
class TunnelFollower : public Pattern {
protected:
    TunnelFollower(int materialId, const TunnelPattern* tunnel)
        : Pattern(materialId, black()), tunnel(tunnel) {}

    // How far the tunnel has turned about the view axis, in radians.
    float tunnelTurn() const { return tunnel->node.rotation.z; }

private:
    const TunnelPattern* tunnel;
};

}  // namespace patterns
