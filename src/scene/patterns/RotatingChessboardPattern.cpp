#include "scene/patterns/RotatingChessboardPattern.h"

#include <cmath>

#include "matrix/Angles.h"
#include "object/Object.h"
#include "scene/Cues.h"
#include "scene/patterns/PatternGeometry.h"

namespace patterns {

namespace {

// Thresholds are single-precision values widened where compared with the time.
constexpr double stopTurning = 2.8f;
constexpr double burstStart = static_cast<float>(Cues::patterns::chessboardBurst);
constexpr float period = static_cast<float>(Cues::patterns::chessboardTurn);

}  // namespace

RotatingChessboardPattern::RotatingChessboardPattern(int materialId)
    : Pattern(Vec4(0, 0, 0, 1)), tile(createQuad(0.25f, 0.25f, Vec4(1, 1, 1, 1), materialId)) {
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 8; ++k) {
            Node& n = tiles[8 * r + k];
            n.object = tile;
            n.rotation.z = quarterPiF;
            n.position =
                Vec4(static_cast<float>((k - 4) * 0.71), static_cast<float>((r - 4) * 0.71), 0, 1);
            node.children.push_back(&n);
        }
    }
}

void RotatingChessboardPattern::update(double t) {
    // A quarter turn in 0.5 s with a cubic ease-in every period, then rest.
    const float m = std::fmod(static_cast<float>(t), period);
    const float angle =
        m < 0.5f ? static_cast<float>(quarterPi - std::pow(2 * m, 3) * halfPi) : quarterPiF;

    for (Node& n : tiles) {
        if (t < stopTurning) n.rotation.z = angle;
        // The burst grows per frame, so it goes faster at higher frame rates.
        if (t > burstStart) {
            n.position.x *= 1.05f;
            n.position.y *= 1.05f;
        }
        if (t >= burstStart) {
            const float s =
                static_cast<float>(9 * std::pow(2.0, ((t - burstStart) / period - 1) * 10) + 1);
            n.orientation = Mat4::scale(s);
        }
    }
    node.rotation.z = static_cast<float>(t);
}

}  // namespace patterns
