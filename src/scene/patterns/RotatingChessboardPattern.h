#pragma once

#include "scene/patterns/Pattern.h"

struct Object;

namespace patterns {

// 8 x 8 white diamonds touching corner to corner tick a quarter turn every 0.9 s while the
// board turns, then burst outward and grow.
class RotatingChessboardPattern : public Pattern {
public:
    explicit RotatingChessboardPattern(int materialId);

    void update(double t) override;

    Object* tile;
    Node tiles[64];
};

}  // namespace patterns
