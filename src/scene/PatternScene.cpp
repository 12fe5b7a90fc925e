/*
 * Runs nine patterns on one scene clock, which starts at the first update. On each frame, every
 * pattern whose window holds that time is hung under the root in timeline order and advanced to
 * its time within its window. Patterns built later take pointers to earlier ones, and that fixes
 * the order in which they are built. state and restore carry the clock and the seven patterns that
 * keep state.
 */
#include "scene/PatternScene.h"

#include "gl/GLMaterial.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "scene/Cues.h"

using namespace patterns;

namespace {

namespace cue = Cues::patterns;

// The diamonds stop turning a tenth of a second into the burst.
constexpr RotatingChessboardPattern::Timing chessboardTiming = {
    static_cast<float>(cue::chessboardTurn), static_cast<float>(cue::chessboardBurst), 2.8f, false};

}  // namespace

PatternScene::PatternScene(MaterialRegistry& materials)
    : PatternScene([&materials] { return materials.add(createFlatMaterial(materials)); }) {}

// The members are built in the order they are declared, each taking the next material.
PatternScene::PatternScene(const std::function<int()>& newMaterial)
    : chessboard(newMaterial(), chessboardTiming),
      rings(newMaterial()),
      square(newMaterial()),
      wipe(newMaterial(), std::nullopt, 1),
      honeycomb(newMaterial()),
      tunnel(newMaterial(), &honeycomb),
      wedge(newMaterial(), &tunnel),
      scan(newMaterial(), &tunnel),
      lines(newMaterial(), &tunnel),
      timeline{
          {&square, cue::square},       {&rings, cue::rings}, {&chessboard, cue::chessboard},
          {&honeycomb, cue::honeycomb}, {&wipe, cue::wipe},   {&wedge, cue::wedge},
          {&scan, cue::scan},           {&lines, cue::lines}, {&tunnel, cue::tunnel},
      } {
    // At most all nine patterns hang at once, so this reserve keeps the push_back calls in advance
    // from reallocating.
    root.children.reserve(numPatterns);
    sceneView.root = &root;
    sceneView.camera.position = Vec4(0, 0, 2, 1);
}

PatternScene::State PatternScene::state() const {
    return {startTime,         chessboard.state(), rings.state(), square.state(),
            honeycomb.state(), tunnel.state(),     wedge.state(), lines.state()};
}

void PatternScene::restore(const State& state) {
    startTime = state.startTime;
    chessboard.restore(state.chessboard);
    rings.restore(state.rings);
    square.restore(state.square);
    honeycomb.restore(state.honeycomb);
    tunnel.restore(state.tunnel);
    wedge.restore(state.wedge);
    lines.restore(state.lines);
}

Vec4 PatternScene::advance(double time) {
    // A negative value means not started; the first call fixes the clock's zero.
    if (startTime < 0) startTime = time;
    const double t = time - startTime;

    root.children.clear();
    Vec4 background(1, 1, 1, 1);
    for (const Shown& shown : timeline) {
        // Windows include both ends, so a window ending at 5 and one starting at 5 both show at t
        // = 5.
        if (!shown.window.contains(t)) continue;
        root.children.push_back(&shown.pattern->node);
        // Local time counts from the window's start: t = 7.5 in a window from 6 gives 1.5.
        shown.pattern->update(t - shown.window.from);
        // A later active entry overrides an earlier one; white stays if no active pattern has a
        // background.
        if (shown.pattern->clearColour) background = *shown.pattern->clearColour;
    }
    return background;
}

bool PatternScene::update(double time) {
    const Vec4 background = advance(time);
    sceneView.clearColour = Vec4(background.x, background.y, background.z, 1);
    return false;
}
