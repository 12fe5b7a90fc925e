#pragma once

#include "matrix/Vec4.h"

// A cube sent from the cloud to a slot of the front wall.
struct CubeFlight {
    double startTime;  // scene time
    int cubeIndex;     // index in the cube group's children
    Vec4 fromPosition;
    Vec4 toPosition;  // a front slot
    Vec4 fromAngles;  // the cube's rotation when the flight started
};
