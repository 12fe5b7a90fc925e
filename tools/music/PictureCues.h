#pragma once

#include "scene/Cues.h"

// The picture's cues in demo time, the music's clock. The scenes' own clocks start at their
// hand-overs.
namespace picture {

constexpr double secondScene(double sceneTime) { return Cues::secondSceneStart + sceneTime; }
constexpr double bridge(double sceneTime) { return Cues::bridgeStart + sceneTime; }

// The lattice's first beat: its clock starts when it takes over the second scene's projector.
constexpr double latticeFirstBeat = secondScene(Cues::projection::latticeTakeover);
// The credits' clock starts when the lattice first updates them.
constexpr double creditsStart = Cues::lattice::start + Cues::lattice::credits;
// The lattice cuts to white.
constexpr double cutToWhite = Cues::lattice::start + Cues::lattice::length;

}  // namespace picture
