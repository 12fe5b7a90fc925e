#pragma once

#include "object/Node.h"
#include "object/Object.h"
#include "scene/Pattern.h"

namespace patterns {

// Blue hexagon outlines appear one every 1/6 s from the centre outward into a honeycomb
// of up to 24, until the tunnel's first ring passes the camera and clears them.
class HexPattern : public Pattern {
public:
    explicit HexPattern(int materialId);

    void update(double t) override;
    // Empties the honeycomb for good.
    void clear();
    bool cleared() const { return done; }

    // How many hexagons have appeared, and whether the tunnel has cleared them.
    struct State {
        int shown;
        bool done;
    };
    State state() const { return {static_cast<int>(node.children.size()), done}; }
    void restore(const State& state);

    static constexpr int maxHexagons = 24;

private:
    Object outline;           // every cell shows the same outline
    Node cells[maxHexagons];  // in the order they appear: nearest the centre first
    bool done = false;
};

}  // namespace patterns
