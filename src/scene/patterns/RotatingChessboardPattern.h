#pragma once

#include "object/Node.h"
#include "object/NodePose.h"
#include "object/Object.h"
#include "scene/Pattern.h"

namespace patterns {

// 8 x 8 white diamonds touching corner to corner on black tick a quarter turn at the start
// of every period while the board turns, then burst outward and grow. The opening's board
// ticks every 0.85 s and bursts at 2.55 s; the second scene's follows the music's 0.9 s and
// bursts on its cue.
class RotatingChessboardPattern : public Pattern {
public:
    struct Timing {
        float period;          // a quarter turn every period
        float burst;           // the burst starts after this
        float stopTurning;     // the diamonds keep the angle they have here
        bool singlePrecision;  // the turn's angle worked out in floats (below)
    };

    RotatingChessboardPattern(int materialId, const Timing& timing);

    void update(double t) override;

    static constexpr int size = 8;

    // The diamonds keep their last angle once they stop turning, and the burst spreads them
    // further on every frame: their poses are what the frames so far left.
    struct State {
        NodePose tiles[size * size];
    };
    State state() const;
    void restore(const State& state);

private:
    Timing timing;
    Object tile;
    Node tiles[size * size];
};

}  // namespace patterns
