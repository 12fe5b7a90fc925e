/*
 * Answers the opening scene's event questions by testing demo time against the windows in
 * Cues::opening; patternAt tests in a fixed order, so where windows overlap the earlier test wins.
 */
#include "scene/clouds/CloudEvents.h"

#include <cstddef>

#include "scene/Cues.h"

using namespace Cues::opening;

namespace {

template <size_t n>
bool inAny(const TimeWindow (&windows)[n], double t) {
    for (const TimeWindow& w : windows)
        if (w.contains(t)) return true;
    return false;
}

}  // namespace

bool CloudEvents::shiverOn(double t) { return inAny(shivers, t); }

bool CloudEvents::flashOn(double t) {
    if (inAny(flashes, t)) return true;
    // The start accumulates as the beats do.
    for (double s = beatFlashStart; s < beatFlashesEnd; s += beatFlashPeriod)
        if (t >= s && t <= s + beatFlashLength) return true;
    return false;
}

int CloudEvents::patternAt(double t) {
    // Tested by hand: a time equal to the wipe's start does not count.
    if (t > diagonalWipe.from && t <= diagonalWipe.to) return 1;
    if (inAny(cubes, t)) return 3;
    if (chevronA.contains(t)) return 2;
    if (chevronB.contains(t)) return 5;
    if (chessboard.contains(t)) return 4;
    return 0;
}
