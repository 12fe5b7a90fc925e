#pragma once

#include "scene/oncloud/Pattern.h"

namespace oncloud {

// An 8 x 8 board of white diamonds on black that tick a quarter turn every 0.85 s while
// the board turns, then burst outwards and grow from 2.55 s.
class RotatingChessboardPattern : public Pattern {
public:
    explicit RotatingChessboardPattern(int materialId);
    void update(double localTime) override;
};

}  // namespace oncloud
