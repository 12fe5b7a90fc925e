#pragma once

#include <functional>

#include "matrix/Vec4.h"
#include "object/Node.h"
#include "renderer/SceneView.h"
#include "scene/Scene.h"
#include "scene/patterns/Pattern.h"

// A nested scene of nine flat animations on a timeline of overlapping windows, projected
// onto the cubes of the ProjectionScene. Several patterns read each other: the tunnel
// clears the honeycomb, and three late patterns follow the tunnel's turn and speed.
class PatternScene : public Scene {
public:
    using Pattern = patterns::Pattern;
    static constexpr int numPatterns = 9;

    // Every pattern gets its own registered flat material.
    PatternScene();
    // As above, with `newMaterial` handing out each pattern's material id.
    explicit PatternScene(const std::function<int()>& newMaterial);

    // Shows the patterns whose windows hold the scene time and sets the background.
    bool update(double time) override;
    SceneView view() override { return sceneView; }

    // The CPU side of update: hangs the active patterns under the root, advances them and
    // returns the background, chosen by the last active pattern that has one.
    Vec4 advance(double time);

    // In drawing order: square, circle, chessboard, hexagons, wipe, wedge, scanned
    // hexagon, lines, tunnel.
    Pattern* patterns[numPatterns];

private:
    double startTime = -1;
    Node root;
    SceneView sceneView;
};
