#pragma once

#include <optional>

#include "matrix/Vec4.h"
#include "object/Node.h"
#include "object/Object.h"

// One of the flat, mostly black-and-white animations that the opening (OnCloudScene) and the
// second scene (PatternScene) project. A pattern owns its node tree, which its scene hangs
// under the root while the pattern shows, and moves it to a time of the pattern's own. When
// that clock starts is the scene's business: the opening starts it on a pattern's first
// frame and never resets it, the second scene gives each pattern a window of its clock.
// A pattern holds pointers into itself: it is never moved, and copied only with its scene, as
// a snapshot of that scene's state (Scene).
class Pattern {
public:
    // `materialId` names the flat material its objects are drawn with.
    Pattern(int materialId, std::optional<Vec4> clearColour)
        : clearColour(clearColour), materialId(materialId) {}
    virtual ~Pattern() = default;

    // Moves the pattern to `localTime`, seconds on its own clock.
    virtual void update(double localTime) = 0;

    Node node;
    // The background while it shows; none: it has none of its own and shows what is behind.
    std::optional<Vec4> clearColour;

protected:
    Pattern(const Pattern&) = default;
    Pattern& operator=(const Pattern&) = default;

    // `object` drawn with the pattern's material.
    Object flat(Object object) const {
        object.materialId = materialId;
        return object;
    }

    static Vec4 white() { return Vec4(1, 1, 1, 1); }
    static Vec4 black() { return Vec4(0, 0, 0, 1); }

    int materialId;
};
