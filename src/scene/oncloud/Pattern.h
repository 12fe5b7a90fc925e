#pragma once

#include <optional>

#include "matrix/Vec4.h"
#include "object/Node.h"

struct Object;

// The opening scene's patterns live in their own namespace: the second scene's patterns
// include two of the same names that animate differently.
namespace oncloud {

// One of the short black-and-white animations that the opening scene projects onto its
// clouds. A pattern owns its node tree and keeps its own clock: it starts the first time
// the pattern is shown and is never reset, so a pattern shown again continues.
class Pattern {
public:
    explicit Pattern(std::optional<Vec4> clearColour) : clearColour(clearColour) {}
    virtual ~Pattern() = default;

    // Animates the pattern's nodes for `localTime` seconds since its first frame.
    virtual void update(double localTime) = 0;

    Node node;                        // hung under the scene's root while current
    std::optional<Vec4> clearColour;  // background while current; none: red
    double startTime = -1.0;          // scene time of the first frame; -1 until shown

protected:
    static const Vec4 white;
    static const Vec4 black;

    // A flat quad from `left` to `right` in x, `height` tall, centred on y = 0 at z = 0.
    static Object* quad(float left, float right, float height, const Vec4& colour, int materialId);
};

}  // namespace oncloud
