#pragma once

#include <functional>

#include "matrix/Vec4.h"
#include "object/Node.h"
#include "renderer/SceneView.h"
#include "scene/Scene.h"
#include "scene/TimeWindow.h"
#include "scene/patterns/CirclePattern.h"
#include "scene/patterns/DiagonalWipePattern.h"
#include "scene/patterns/HexPattern.h"
#include "scene/patterns/RotatingChessboardPattern.h"
#include "scene/patterns/SquarePattern.h"
#include "scene/patterns/TriArcHexPattern.h"
#include "scene/patterns/TriFillPattern.h"
#include "scene/patterns/TunnelPattern.h"
#include "scene/patterns/VertLinesDownTunnelPattern.h"

class MaterialRegistry;

// A nested scene of nine flat animations on a timeline of overlapping windows, projected
// onto the cubes of the ProjectionScene. Several patterns read each other: the tunnel
// clears the honeycomb, and three late patterns follow the tunnel's turn and speed.
class PatternScene : public Scene {
public:
    static constexpr int numPatterns = 9;

    // Every pattern gets its own flat material, added to `materials`.
    explicit PatternScene(MaterialRegistry& materials);
    // As above, with `newMaterial` handing out each pattern's material id.
    explicit PatternScene(const std::function<int()>& newMaterial);

    // Shows the patterns whose windows hold the scene time and sets the background.
    bool update(double time) override;
    SceneView view() override { return sceneView; }

    // The CPU side of update: hangs the active patterns under the root, advances them and
    // returns the background, chosen by the last active pattern that has one.
    Vec4 advance(double time);

    // The patterns, in the order they are built: each depends only on those before it.
    patterns::RotatingChessboardPattern chessboard;
    patterns::CirclePattern rings;
    patterns::SquarePattern square;
    patterns::DiagonalWipePattern wipe;
    patterns::HexPattern honeycomb;
    patterns::TunnelPattern tunnel;
    patterns::TriArcHexPattern wedge;
    patterns::TriFillPattern scan;
    patterns::VertLinesDownTunnelPattern lines;

    // In drawing order, with their windows of the scene's clock: square, rings, chessboard,
    // honeycomb, wipe, wedge, scan, lines, tunnel.
    struct Shown {
        Pattern* pattern;
        TimeWindow window;
    };
    Shown timeline[numPatterns];

    // The scene's clock and what the patterns that keep state keep; the wipe and the scan
    // rewrite all they move on every frame.
    struct State {
        double startTime;
        patterns::RotatingChessboardPattern::State chessboard;
        patterns::CirclePattern::State rings;
        patterns::SquarePattern::State square;
        patterns::HexPattern::State honeycomb;
        patterns::TunnelPattern::State tunnel;
        patterns::TriArcHexPattern::State wedge;
        patterns::VertLinesDownTunnelPattern::State lines;
    };
    State state() const;
    void restore(const State& state);

private:
    double startTime = -1;
    Node root;
    SceneView sceneView;
};
