#include "scene/patterns/RotatingChessboardPattern.h"

#include <cmath>

#include "matrix/Angles.h"
#include "matrix/Easing.h"
#include "object/ObjectFactory.h"

namespace patterns {

RotatingChessboardPattern::RotatingChessboardPattern(int materialId, const Timing& timing)
    : Pattern(materialId, black()),
      timing(timing),
      tile(flat(createQuad(-0.25f, -0.25f, 0.25f, 0.25f, white()))) {
    for (int r = 0; r < size; ++r) {
        for (int k = 0; k < size; ++k) {
            Node& n = tiles[size * r + k];
            n.object = &tile;
            n.rotation.z = quarterPiF;
            n.position =
                Vec4(static_cast<float>((k - 4) * 0.71), static_cast<float>((r - 4) * 0.71), 0, 1);
            node.children.push_back(&n);
        }
    }
}

void RotatingChessboardPattern::update(double t) {
    // A quarter turn in 0.5 s with a cubic ease-in every period, then rest. The opening's
    // board has always worked the angle out in single precision and the second scene's in
    // double: the two round differently in the last bit for one angle in thirty, and each
    // keeps its own so that no edge pixel of either moves.
    const float m = std::fmod(static_cast<float>(t), timing.period);
    float angle = quarterPiF;
    if (m < 0.5f && timing.singlePrecision) {
        const float doubled = 2 * m;
        angle = quarterPiF - doubled * doubled * doubled * halfPiF;
    } else if (m < 0.5f) {
        angle = static_cast<float>(quarterPi - std::pow(2 * m, 3) * halfPi);
    }
    const float grown = static_cast<float>(1 + easeInExpo(9, timing.period, t - timing.burst));
    for (Node& n : tiles) {
        if (t < timing.stopTurning) n.rotation.z = angle;
        // The burst grows per frame, so it goes faster at higher frame rates.
        if (t > timing.burst) {
            n.position.x *= 1.05f;
            n.position.y *= 1.05f;
        }
        if (t >= timing.burst) n.orientation = Mat4::scale(grown);
    }
    node.rotation.z = static_cast<float>(t);
}

RotatingChessboardPattern::State RotatingChessboardPattern::state() const {
    State state;
    for (int i = 0; i < size * size; ++i) state.tiles[i] = NodePose::of(tiles[i]);
    return state;
}

void RotatingChessboardPattern::restore(const State& state) {
    for (int i = 0; i < size * size; ++i) state.tiles[i].applyTo(tiles[i]);
}

}  // namespace patterns
