/*
 * Slides the chevrons in from startX one after another, each over slideTime. The group's quarter
 * turn runs only on frames where every chevron has finished.
 */
#include "scene/oncloud/ChevronWipePatternA.h"

#include "matrix/Easing.h"
#include "object/Node.h"

namespace oncloud {

namespace {
constexpr double stagger = 0.04375;
constexpr float slideTime = 0.0625f;
}  // namespace

void ChevronWipePatternA::update(double t) {
    bool allArrived = true;
    for (int i = 0; i < count; ++i) {
        // Chevron i sets off i × 0.04375 s in. Until then it is left where it is.
        const float a = static_cast<float>(t - i * stagger);
        if (a < 0) {
            allArrived = false;
            continue;
        }
        float x = targets[i];
        if (a < slideTime) {
            x = static_cast<float>(startX + easeOutExpo(targets[i] - startX, slideTime, a));
            allArrived = false;
        }
        chevron(i)->position.x = x;
    }
    if (allArrived) turn(t - (count * stagger + slideTime));
}

}  // namespace oncloud
