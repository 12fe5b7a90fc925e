#include "scene/PatternScene.h"

#include "gl/GLMaterial.h"
#include "gl/MaterialFactory.h"
#include "scene/Cues.h"
#include "scene/patterns/CirclePattern.h"
#include "scene/patterns/DiagonalWipePattern.h"
#include "scene/patterns/HexPattern.h"
#include "scene/patterns/RotatingChessboardPattern.h"
#include "scene/patterns/SquarePattern.h"
#include "scene/patterns/TriArcHexPattern.h"
#include "scene/patterns/TriFillPattern.h"
#include "scene/patterns/TunnelPattern.h"
#include "scene/patterns/VertLinesDownTunnelPattern.h"

using namespace patterns;

PatternScene::PatternScene()
    : PatternScene([] { return registerMaterial(createFlatMaterial()); }) {}

PatternScene::PatternScene(const std::function<int()>& newMaterial) {
    // Built in dependency order; the table below is the order of drawing.
    auto* chessboard = new RotatingChessboardPattern(newMaterial());
    auto* circle = new CirclePattern(newMaterial());
    auto* square = new SquarePattern(newMaterial());
    auto* wipe = new DiagonalWipePattern(newMaterial());
    auto* hexagons = new HexPattern(newMaterial());
    auto* tunnel = new TunnelPattern(newMaterial(), hexagons);
    auto* wedge = new TriArcHexPattern(newMaterial(), tunnel);
    auto* scan = new TriFillPattern(newMaterial(), tunnel);
    auto* lines = new VertLinesDownTunnelPattern(newMaterial(), tunnel);

    namespace cue = Cues::patterns;
    const struct {
        Pattern* pattern;
        TimeWindow window;
    } table[numPatterns] = {
        {square, cue::square},      {circle, cue::rings}, {chessboard, cue::chessboard},
        {hexagons, cue::honeycomb}, {wipe, cue::wipe},    {wedge, cue::wedge},
        {scan, cue::scan},          {lines, cue::lines},  {tunnel, cue::tunnel},
    };
    for (int i = 0; i < numPatterns; ++i) {
        patterns[i] = table[i].pattern;
        patterns[i]->start = table[i].window.from;
        patterns[i]->end = table[i].window.to;
    }

    sceneView.root = &root;
    sceneView.camera.position = Vec4(0, 0, 2, 1);
}

Vec4 PatternScene::advance(double time) {
    if (startTime < 0) startTime = time;
    const double t = time - startTime;

    root.children.clear();
    Vec4 background(1, 1, 1, 1);
    for (Pattern* p : patterns) {
        if (t < p->start || t > p->end) continue;
        root.children.push_back(&p->node);
        p->update(t - p->start);
        if (p->clearColour) background = *p->clearColour;
    }
    return background;
}

bool PatternScene::update(double time) {
    const Vec4 background = advance(time);
    sceneView.clearColour = Vec4(background.x, background.y, background.z, 1);
    return false;
}
