/*
 * Builds eleven chevrons from two shared triangle objects, alternating black and white. Each frame
 * either places them all and turns the group, or slides them in one after another and turns the
 * group once all have arrived. state and restore cover the group's pose and every chevron's pose,
 * since sliding leaves unstarted chevrons wherever earlier frames put them.
 */
#include "scene/oncloud/ChevronWipePattern.h"

#include "matrix/Angles.h"
#include "matrix/Easing.h"
#include "object/ObjectFactory.h"

namespace oncloud {

namespace {

// Each chevron sets off 0.04375 s after the previous one and takes slideTime to arrive. The last,
// i = 10, arrives at 10 × 0.04375 + 0.0625 = 0.5 s.
constexpr double stagger = 0.04375;
constexpr float slideTime = 0.0625f;
// The standing chevrons take this long to the middle of their turn and twice it to its end.
constexpr double inPlaceTurn = 0.841;

Object pointingRight(float size, const Vec4& colour) {
    Object object = createTriangle(2 * size, size);
    // A quarter turn clockwise about z, which takes +y to +x.
    object.transform(Mat4::rotationZ(-halfPiF));
    object.setAllColours(colour);
    return object;
}

}  // namespace

ChevronWipePattern::ChevronWipePattern(int materialId, Entry entry)
    : Pattern(materialId, white()),
      entry(entry),
      blackChevron(flat(pointingRight(size, black()))),
      whiteChevron(flat(pointingRight(size, white()))) {
    for (int i = 0; i < count; ++i) {
        Node& child = chevrons[i];
        child.object = i % 2 == 0 ? &blackChevron : &whiteChevron;
        child.position.x = -50;  // out of view until it slides in
        node.children.push_back(&child);
    }
}

void ChevronWipePattern::turn(double s) {
    node.rotation.z = static_cast<float>(easeInOutExpo(1, 1, s) * halfPiF);
}

void ChevronWipePattern::update(double t) {
    if (entry == Entry::inPlace) {
        for (int i = 0; i < count; ++i) chevron(i)->position.x = target(i);
        turn(t / inPlaceTurn);
        return;
    }
    bool allArrived = true;
    for (int i = 0; i < count; ++i) {
        // a is this chevron's own time since it set off. A negative a leaves the chevron where it
        // is and holds back the turn.
        const float a = static_cast<float>(t - i * stagger);
        if (a < 0) {
            allArrived = false;
            continue;
        }
        float x = target(i);
        if (a < slideTime) {
            // Eases from startX to target(i) over slideTime. For example, chevron 0 runs from -5.4
            // to 0.6.
            x = static_cast<float>(startX + easeOutExpo(target(i) - startX, slideTime, a));
            allArrived = false;
        }
        chevron(i)->position.x = x;
    }
    // The turn's progress counts from count × stagger + slideTime, which is 11 × 0.04375 + 0.0625
    // = 0.54375 s.
    if (allArrived) turn(t - (count * stagger + slideTime));
}

ChevronWipePattern::State ChevronWipePattern::state() const {
    // Records the poses in child-array order; restore reads them back in that same order.
    State state;
    state.group = NodePose::of(node);
    for (int i = 0; i < count; ++i) state.chevrons[i] = NodePose::of(chevrons[i]);
    return state;
}

void ChevronWipePattern::restore(const State& state) {
    state.group.applyTo(node);
    for (int i = 0; i < count; ++i) state.chevrons[i].applyTo(chevrons[i]);
}

}  // namespace oncloud
