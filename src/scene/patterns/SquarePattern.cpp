/*
 * Animates one red quad in timed phases of local time. Each phase writes the square's scale, turn
 * or colour only while it runs, so later frames keep what it last wrote.
 */
#include "scene/patterns/SquarePattern.h"

#include <cmath>

#include "matrix/Angles.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "scene/Phase.h"

namespace patterns {

SquarePattern::SquarePattern(int materialId)
    : Pattern(materialId, white()),
      squareObject(flat(createQuad(-0.5f, -0.5f, 0.5f, 0.5f, Vec4(1, 0, 0, 1)))) {
    square.object = &squareObject;
    square.rotation.z = quarterPiF;
    node.children.push_back(&square);
}

void SquarePattern::update(double t) {
    // Grows to 1.2 in 0.9 s.
    if (Phase::running(t, 0.9))
        square.orientation = Mat4::scale(static_cast<float>(t * (1.2f / 0.9)));

    // A quarter turn in 0.65 s from pi/4, then an eighth in 0.45 s.
    const double turn1 = t - 1.15;
    // Turns from pi/4 to 3 pi/4, and the next turn goes on from there to pi.
    if (Phase::running(turn1, 0.65))
        square.rotation.z = static_cast<float>(turn1 * (halfPiF / 0.65) + quarterPiF);

    const double turn2 = t - (1.15 + 0.65);
    if (Phase::running(turn2, 0.45))
        square.rotation.z = static_cast<float>(turn2 * (quarterPiF / 0.45) + 3.0 * quarterPiF);
    else if (Phase::settling(turn2, 0.45))
        square.rotation.z = 0;  // looks the same as pi

    const double u = t - 2.25;
    if (Phase::running(u, 1)) {
        const double d = std::pow(2.0, -10 * u);
        Mat4 m = Mat4::identity();
        // As d falls from 1 to about 0.001, the x scale shrinks from 1.2 towards 0 and the y scale
        // grows from 1.2 to about 2.3.
        m[0] = static_cast<float>(1.2f - (1 - d) * 1.2f);
        m[5] = static_cast<float>((1 - d) * 1.1 + 1.2f);
        square.orientation = m;
        // Green and blue rise with u, taking the square from red to white over the second.
        const float fade = static_cast<float>(u);
        squareObject.setAllColours(Vec4(1, fade, fade, 1));
    }
}

}  // namespace patterns
