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
// A pattern holds pointers into itself: it is neither copied nor moved. A pattern whose
// picture is not a function of its clock alone (values it leaves as last written, counts that
// grow) hands out what it changes as a plain State value and takes it back, as its scene does
// (Scene); one that rewrites everything it moves on every update has none.
class Pattern {
public:
    // `materialId` names the flat material its objects are drawn with.
    Pattern(int materialId, std::optional<Vec4> clearColour)
        : clearColour(clearColour), materialId(materialId) {}
    virtual ~Pattern() = default;
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    // Moves the pattern to `localTime`, seconds on its own clock.
    virtual void update(double localTime) = 0;

    Node node;
    // The background while it shows; none: it has none of its own and shows what is behind.
    std::optional<Vec4> clearColour;

protected:
    // `object` drawn with the pattern's material.
    Object flat(Object object) const {
        object.materialId = materialId;
        return object;
    }

    static Vec4 white() { return Vec4(1, 1, 1, 1); }
    static Vec4 black() { return Vec4(0, 0, 0, 1); }

    int materialId;
};
