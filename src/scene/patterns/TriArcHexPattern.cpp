/*
 * Animates a red sector strip and then a six-triangle hexagon group through phases of local time,
 * reading the tunnel's turn each frame. setSector rebuilds the sector with a changing angle and
 * face count. Once the sector is a hexagon, the group replaces it as the node's only child, placed
 * where the disc was. savedPositions hold the pieces' pivot offsets, which the flight scales
 * outward.
 */
#include "scene/patterns/TriArcHexPattern.h"

#include <cmath>

#include "matrix/Angles.h"
#include "matrix/Easing.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "scene/Cues.h"
#include "scene/Phase.h"
#include "scene/patterns/PatternGeometry.h"
#include "scene/patterns/TunnelPattern.h"

namespace patterns {

namespace {

const Vec4 red(1, 0, 0, 1);
constexpr float startZ = 1.7f;
constexpr float endZ = 1.2f;
constexpr float radius = 0.2f;
const float startAngle = static_cast<float>(0.2 * pi);  // a wedge
// The order in which the pieces fly.
constexpr int order[6] = {0, 2, 1, 3, 5, 4};

}  // namespace

TriArcHexPattern::TriArcHexPattern(int materialId, const TunnelPattern* tunnel)
    : TunnelFollower(materialId, tunnel),
      triangles(createHexagonTriangles(twoPiF, radius, 6, red, materialId)),
      arcObject(flat(createStrip(red))) {
    arc.object = &arcObject;
    arc.position.z = startZ;
    node.children.push_back(&arc);
    // Taken before any update moves the children, these are the offsets the flight scales.
    for (int i = 0; i < 6; ++i) savedPositions[i] = triangles.child(i)->position;
}

void TriArcHexPattern::update(double t) {
    const float tau = tunnelTurn();
    Object& sector = arcObject;

    // Rise: a single 36-degree triangle centred on -y comes up from below.
    if (Phase::running(t, 0.5)) {
        setSector(sector, startAngle, radius, 1);
        const double p = std::pow(2.0, -20 * t);
        // Starts at 0.1 - 1.2 = -1.1 and closes on 0.1.
        arc.position.y = static_cast<float>(0.1f - 1.2 * p);
        // The sector spans from +y through startAngle, and turning it by half that plus pi puts
        // its middle on -y.
        arc.rotation.z = static_cast<float>(startAngle * 0.5 + pi);
    } else if (Phase::settling(t, 0.5)) {
        arc.position.y = 0.1f;
    }

    // Back away from z 1.7 to 1.2 and centre.
    const double b = t - 0.5;
    if (Phase::running(b, 0.5)) {
        // Doubling b runs the one-second ease over the half second.
        const double e = easeInOutExpo(1, 1, 2 * b);
        arc.position.z = static_cast<float>((endZ - startZ) * e + startZ);
        arc.position.y = static_cast<float>((1 - e) * 0.1);
    } else if (Phase::settling(b, 0.5)) {
        arc.position.z = endZ;
        arc.position.y = 0;
    }

    // The straight edge becomes a curved arc.
    const double curve = t - 1;
    // The face count is one at first, 32 at curve = 0.25 and 63 at 0.5, which stays under
    // setSector's limit of 64.
    if (Phase::running(curve, 0.5))
        setSector(sector, startAngle, radius, 1 + static_cast<int>(124 * curve));

    // The wedge opens about -y into a full disc.
    const double c = t - 1.7;
    if (Phase::running(c, 0.5)) {
        const float a = static_cast<float>(easeInOutExpo(twoPiF - startAngle, 0.5, c) + startAngle);
        setSector(sector, a, radius, 63);
        // Half the opening angle plus pi keeps the widening wedge centred on -y.
        arc.rotation.z = static_cast<float>(a * 0.5 + pi);
    } else if (Phase::settling(c, 0.5)) {
        setSector(sector, twoPiF, radius, 63);
    }

    // The disc becomes a hexagon, which is then swapped for six loose triangles.
    const double e = t - 2.2;
    if (Phase::running(e, 0.4)) {
        // The face count falls from 63 at e = 0 to 6 at e = 0.4, where the full circle becomes a
        // hexagon.
        setSector(sector, twoPiF, radius, 6 + static_cast<int>(57 * (1 - 2.5 * e)));
    } else if (Phase::settling(e, 0.4)) {
        triangles.node.position = arc.position;
        node.children.clear();
        node.children.push_back(&triangles.node);
    }

    // Forward to the tunnel's mouth while catching up with its turn.
    const double f = t - 2.6;
    if (Phase::running(f, 0.8)) {
        // Decays from the arc's z of 1.2 to about 1.2 / 1024 by f = 0.8, and the settling branch
        // then sets it to 0.
        triangles.node.position.z =
            static_cast<float>(std::pow(2.0, -10 * f / 0.8) * arc.position.z);
        // tau is read each frame, so the ramp ends on whatever turn the tunnel gives at that
        // moment.
        triangles.node.rotation.z = static_cast<float>(tau / 0.8 * f);
    } else if (Phase::settling(f, 0.8)) {
        triangles.node.position.z = 0;
        triangles.node.rotation.z = tau;
    }

    // The triangles fly apart one after another once they have reached the tunnel's mouth.
    const double g = t - Cues::patterns::wedgePiecesFly;
    if (Phase::running(g, 5)) {
        triangles.node.rotation.z = tau;
        const float omega = TunnelPattern::speed * twoPiF;
        const double gap = Cues::patterns::wedgePieceGap;
        // Piece i in the order leaves at i * gap, pieces not yet due are skipped, and at most six
        // fly.
        for (int i = 0; i * gap <= g && i < 6; ++i) {
            const int o = order[i];
            const double k = g - i * gap;
            // Each piece's offset grows by half its saved size a second.
            const float u = static_cast<float>(k * 0.5);
            Node* child = triangles.child(o);
            const Vec4& saved = savedPositions[o];
            child->position.x = saved.x * (1 + u);
            child->position.y = saved.y * (1 + u);
            child->position.z = static_cast<float>(saved.z + TunnelPattern::speed * k);
            child->rotation = Vec4(static_cast<float>(omega * 0.05 * k / 2),
                                   static_cast<float>(omega * 0.075 * k / 2),
                                   static_cast<float>(omega * 0.1 * k / 2), 0);
        }
    }
}

TriArcHexPattern::State TriArcHexPattern::state() const {
    // Once swapped in, the pieces are the node's only child, so its first child tells which phase
    // is shown.
    const bool inPieces = node.children.front() == &triangles.node;
    return {NodePose::of(arc), MeshValues::of(arcObject), inPieces, triangles.state()};
}

void TriArcHexPattern::restore(const State& state) {
    state.arc.applyTo(arc);
    state.sector.applyTo(arcObject);
    triangles.restore(state.pieces);
    node.children.clear();
    node.children.push_back(state.inPieces ? &triangles.node : &arc);
}

}  // namespace patterns
