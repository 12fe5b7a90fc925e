#pragma once

#include "object/MeshValues.h"
#include "object/Node.h"
#include "object/NodePose.h"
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

    // Each phase leaves the square's size, turn and colour as its last frame set them.
    struct State {
        NodePose square;
        MeshValues mesh;
    };
    State state() const { return {NodePose::of(square), MeshValues::of(squareObject)}; }
    void restore(const State& state) {
        state.square.applyTo(square);
        state.mesh.applyTo(squareObject);
    }

private:
    Object squareObject;
};

}  // namespace patterns
