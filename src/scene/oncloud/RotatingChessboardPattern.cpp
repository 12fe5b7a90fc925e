#include "scene/oncloud/RotatingChessboardPattern.h"

#include <cmath>

#include "matrix/Angles.h"
#include "matrix/Easing.h"
#include "object/Node.h"

namespace oncloud {

namespace {
constexpr float tickPeriod = 0.85f;
constexpr float burstStart = 2.55f;
constexpr float ticksEnd = 2.65f;
}  // namespace

RotatingChessboardPattern::RotatingChessboardPattern(int materialId) : Pattern(black) {
    Object* tile = quad(-0.25f, 0.25f, 0.5f, white, materialId);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            Node* child = new Node();
            child->object = tile;
            child->rotation.z = quarterPiF;
            child->position.x = static_cast<float>((column - 4) * 0.71);
            child->position.y = static_cast<float>((row - 4) * 0.71);
            node.children.push_back(child);
        }
    }
}

void RotatingChessboardPattern::update(double t) {
    // A quarter turn eased in over the first 0.5 s of every tick, then rest.
    const float m = std::fmod(static_cast<float>(t), tickPeriod);
    const float doubled = 2 * m;
    const float angle = m < 0.5f ? quarterPiF - doubled * doubled * doubled * halfPiF : quarterPiF;
    const bool ticking = t < ticksEnd;
    // The burst moves tiles by a factor per frame, so it runs faster at higher frame rates.
    const bool bursting = t > burstStart;
    const bool growing = t >= burstStart;
    const float k = static_cast<float>(1 + easeInExpo(9, tickPeriod, t - burstStart));
    for (Node* tile : node.children) {
        if (ticking) tile->rotation.z = angle;
        if (bursting) {
            tile->position.x *= 1.05f;
            tile->position.y *= 1.05f;
        }
        if (growing) tile->orientation = Mat4::scale(k);
    }
    node.rotation.z = static_cast<float>(t);
}

}  // namespace oncloud
