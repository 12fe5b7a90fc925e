/*
 * Places every chevron at its target each frame and turns the group with progress t / 0.841.
 */
#include "scene/oncloud/ChevronWipePatternB.h"

#include "object/Node.h"

namespace oncloud {

void ChevronWipePatternB::update(double t) {
    for (int i = 0; i < count; ++i) chevron(i)->position.x = targets[i];
    turn(t / 0.841);
}

}  // namespace oncloud
