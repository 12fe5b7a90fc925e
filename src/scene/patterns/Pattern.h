#pragma once

#include <optional>

#include "matrix/Vec4.h"
#include "object/Node.h"

// The PatternScene's patterns live in their own namespace: the opening scene has patterns
// of the same names that animate differently.
namespace patterns {

// One flat animation of the PatternScene, shown while the scene time lies in its window.
class Pattern {
public:
    explicit Pattern(std::optional<Vec4> clearColour) : clearColour(clearColour) {}
    virtual ~Pattern() = default;

    // Animates the pattern to `localTime`, the scene time minus `start`.
    virtual void update(double localTime) = 0;

    Node node;                        // hung under the scene root while active
    std::optional<Vec4> clearColour;  // background while active; none: shows what is behind
    double start = 0;                 // the window in scene time, both ends included
    double end = 0;
};

}  // namespace patterns
