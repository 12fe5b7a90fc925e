#pragma once

#include "scene/oncloud/OnCloudPattern.h"

// An 8 x 8 board of white diamonds on black that tick a quarter turn every 0.85 s while
// the board turns, then burst outwards and grow from 2.55 s.
class RotatingChessboardPattern : public OnCloudPattern {
public:
    explicit RotatingChessboardPattern(int materialId);
    void update(double localTime) override;
};
