#pragma once

#include "object/Node.h"
#include "object/Object.h"
#include "scene/Pattern.h"

namespace patterns {

// A red square grows, turns half a turn in two moves, then squashes into a vertical bar
// while fading into the white background.
class SquarePattern : public Pattern {
public:
    explicit SquarePattern(int materialId);

    void update(double t) override;

    Node square;

private:
    Object squareObject;
};

}  // namespace patterns
