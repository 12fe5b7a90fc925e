#pragma once

#include "scene/CameraPath.h"

// The closing scene's camera flight: 29 timed segments in scene seconds, applied every
// frame in array order (not in order of start) to one pose replayed from the base pose.
// The camera rights itself while turning during the first 10 s, orbits the bridge, rolls
// along the deck from 19.5 s, flies through and turns, is cut to a new pose under the
// white flash at 43.5 s, then drifts back and away until 59.5 s. Two segments replace the
// pose outright (19.4 s: the orientation; 43.5 s: the whole camera), discarding whatever
// the segments before them in the array did.
CameraPath bridgeFlight();
