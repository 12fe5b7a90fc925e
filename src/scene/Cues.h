#pragma once

#include "scene/TimeWindow.h"

// The picture's cue sheet: every moment the soundtrack is written to. The scenes time these
// events from here and the music generator (tools/music) places its sounds from here, so
// re-timing an event on screen moves its sound with it. Values that only shape the picture
// between cues stay with their scenes.
//
// Each scene's values are in the clock that scene works in: the opening and the lattice in
// demo time, the second scene, its patterns, the credits and the bridge in seconds since
// their own first frame. The hand-over times turn those clocks into demo time.
namespace Cues {

// The opening's flight ends at 6.683 + 16.346 = 23.029 s (its first frame after
// opening::flightStart, plus the flight's length); at 60 frames per second its last frame is
// at 23.033 s and the second scene's clock starts on the next one.
constexpr double secondSceneStart = 23.05;

// The lattice cuts to white at lattice::start + lattice::length = 83.922 s and finishes on the
// next frame, at 83.95 s; the music counts the bridge from there. The bridge's own clock
// starts on the frame after (83.967 s at 60 frames per second), so the bridge's sounds lead
// their pictures by that one frame.
constexpr double bridgeStart = 83.95;

// The opening: a still picture card with glitches, then a flight on a beat. Demo time.
namespace opening {

// The camera leaves the picture card; it has flown through the clouds when the sky has faded
// out. Both are single-precision members of the scene.
constexpr double flightStart = 6.682;
constexpr double sceneEnd = 23.028;

// The first cloud field jitters.
constexpr TimeWindow shivers[] = {{1.425, 1.902}, {3.347, 3.715}};

// The first cloud field darkens and a moving fifth of it takes the palette colours: once on
// the still picture, once as the flight sets off 16 ms after flightStart...
constexpr TimeWindow flashes[] = {{2.864, 3.788}, {6.698, 7.0}};
// ... then on every bar of the flight: from beatFlashStart every beatFlashPeriod while the
// start is below beatFlashesEnd (eight flashes), each beatFlashLength long.
constexpr double beatFlashStart = 7.676;
constexpr double beatFlashPeriod = 1.9;
constexpr double beatFlashLength = 1.153;
constexpr double beatFlashesEnd = 22;

// Patterns projected on the clouds. The first begins just after the first shiver ends and
// shares no frame with it: its window excludes its start.
constexpr TimeWindow diagonalWipe = {shivers[0].to, 2.419};
constexpr TimeWindow cubes[] = {{3.831, 4.72}, {5.76, 6.469}, {15.3, 15.8}};
constexpr TimeWindow chevronA = {11.5, 12.0};
constexpr TimeWindow chevronB = {17.277, 17.777};
constexpr TimeWindow chessboard = {19.2, 19.7};
// Its diamonds tick a quarter turn every chessboardTurn seconds, ahead of the music's bar,
// and burst outward from chessboardBurst (pattern time, taken in single precision).
constexpr double chessboardTurn = 0.85;
constexpr double chessboardBurst = 2.55;

}  // namespace opening

// The second scene's projector clock, seconds since its first frame.
namespace projection {

// The projected patterns have faded in; single wall cubes tumble from here on.
constexpr double tumblesFrom = 15.35;

// Steps 1 and 2 end 3 s and 2.5 s before this (a single-precision member of the scene).
constexpr float endTime = 30.723f;
// The patterns give way to the lattice 3 s before the end, the difference taken in single
// precision; the lattice's clock starts on the next frame.
constexpr double patternsEnd(float endTime) { return static_cast<float>(endTime - 3); }
constexpr double latticeTakeover = patternsEnd(endTime);
// The lattice has faded in on the cubes half a second later, in double precision, and the
// cubes slide into the screen wall.
constexpr double latticeFadeEnd(float endTime) { return endTime - 2.5; }

}  // namespace projection

// The second scene's patterns, in its clock: when each is on, and its hard moments.
namespace patterns {

constexpr TimeWindow chessboard = {0, 4.0};
constexpr TimeWindow rings = {3.6, 8.0};
constexpr TimeWindow square = {5.4, 9.1};
constexpr TimeWindow wipe = {8.1, 10.5};
constexpr TimeWindow honeycomb = {9.1, 15.0};
constexpr TimeWindow tunnel = {11.0, 60.0};
constexpr TimeWindow scan = {16.1, 19.0};
constexpr TimeWindow lines = {18.0, 21.0};
constexpr TimeWindow wedge = {20.0, 35.0};

// The chessboard's diamonds tick a quarter turn every chessboardTurn seconds and burst
// outward from chessboardBurst (both taken in single precision by the pattern).
constexpr double chessboardTurn = 0.9;
constexpr double chessboardBurst = 2.7;
// The honeycomb adds this many hexagons a second.
constexpr int hexagonsPerSecond = 6;
// The falling lines fly down the tunnel from here (pattern time).
constexpr double linesLaunch = 0.7;
// The wedge's six pieces fly out one after another, wedgePieceGap apart, once the hexagon
// they form has dropped into the tunnel's mouth: it becomes a hexagon at 2.6 s (pattern
// time) and drops for 0.8 s.
constexpr double wedgePiecesFly = 2.6 + 0.8;
static_assert(wedgePiecesFly == 3.4000000000000004);
constexpr double wedgePieceGap = 0.5;

}  // namespace patterns

// The lattice, in demo time (the first beats come earlier, in the projector's clock).
namespace lattice {

// Its beat colours: five hits in every bar, the clock starting at the lattice's first frame
// (projection::latticeTakeover). Single precision, as the colours are timed.
constexpr float beatBar = 3.377999f;
constexpr float beatHits[5] = {0, 0.8390007f, 1.6849976f, 2.5419998f, 2.744999f};

// The camera pulls back; the shapes swell into depth from start + deepen and are swept from
// start + sweep; the credits begin at start + credits; the picture cuts to white at
// start + length. start and length are single-precision members of the scene.
constexpr double start = 53.752;
constexpr double deepen = 1.9;
constexpr double sweep = 3.8;
constexpr double credits = 14.356;
constexpr double length = 30.17;

}  // namespace lattice

// The credits' clock: seconds since the lattice first updated them (lattice::credits).
namespace credits {

constexpr double titleLetters = 2.18;  // the title's letters spin in
constexpr double demoFor = 4.08;
constexpr double partyLine = 5;
constexpr double musicLabel = 7.9;  // each label's cursor starts a second before it
constexpr double musicNames = 8.8;
constexpr double codeLabel = 11;
constexpr double codeName = 12.5;

}  // namespace credits

// The bridge, in its own clock.
namespace bridge {

// Alternate points twist on the first frame strictly inside each of these windows...
constexpr TimeWindow earlyTwists[] = {{8.6, 9}, {17.25, 17.5}};
// ... and from twistsFrom on, whenever more than twistEvery seconds have passed.
constexpr double twistsFrom = 46;
constexpr double twistEvery = 5;
// White from flashStart, the camera cut at its peak, then clear again.
constexpr double flashStart = 43;
constexpr double flashPeak = 43.5;
// The points jitter from jitterFrom and burst outward from burstFrom.
constexpr double jitterFrom = 49;
constexpr double burstFrom = 59.5;

}  // namespace bridge

}  // namespace Cues
