#include "scene/oncloud/ChevronWipePatternB.h"

#include "object/Node.h"

void ChevronWipePatternB::update(double t) {
    for (int i = 0; i < count; ++i) chevron(i)->position.x = targets[i];
    turn(t / 0.841);
}
