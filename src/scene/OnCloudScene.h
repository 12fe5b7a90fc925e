#pragma once

#include <functional>

#include "object/Node.h"
#include "renderer/SceneView.h"
#include "scene/Scene.h"
#include "scene/oncloud/ChevronWipePattern.h"
#include "scene/oncloud/PlainOldCubePattern.h"
#include "scene/oncloud/SimpleWipePattern.h"
#include "scene/patterns/DiagonalWipePattern.h"
#include "scene/patterns/RotatingChessboardPattern.h"

class MaterialRegistry;

// The pattern source of the opening scene: one of six short black-and-white animations,
// chosen by the owner before each frame and rendered into the projector's texture. A
// pattern's clock starts on the first frame it shows and is never reset, so a pattern shown
// again continues. The scene is not in the frame loop's table and never finishes.
class OnCloudScene : public Scene {
public:
    static constexpr int numPatterns = 6;

    // Builds the six patterns, each with its own material added to `materials`.
    explicit OnCloudScene(MaterialRegistry& materials);
    // As above, with `newFlat` handing out the flat patterns' material ids and `newLit` the
    // lit cube's.
    OnCloudScene(const std::function<int()>& newFlat, const std::function<int()>& newLit);

    // Makes `pattern` (1 ... 6) current for the next frames.
    void choose(int pattern);
    // Hangs the current pattern under the root, starts its clock on its first frame,
    // animates it and sets its background as the clear colour. Always false.
    bool update(double time) override;
    SceneView view() override { return sceneView; }

    // Pattern `index` (1 ... 6), for the tests.
    Pattern* pattern(int index) const { return slots[index].pattern; }

    // The pattern chosen, each pattern's clock and what the patterns that keep state keep.
    // The wipes and the cube rewrite all they move on every frame.
    struct State {
        int currentPattern;
        double startTimes[numPatterns + 1];
        oncloud::ChevronWipePattern::State chevronsSliding;
        patterns::RotatingChessboardPattern::State chessboard;
        oncloud::ChevronWipePattern::State chevronsStanding;
    };
    State state() const;
    void restore(const State& state);

private:
    patterns::DiagonalWipePattern diagonalWipe;
    oncloud::ChevronWipePattern chevronsSliding;
    oncloud::PlainOldCubePattern cube;
    patterns::RotatingChessboardPattern chessboard;
    oncloud::ChevronWipePattern chevronsStanding;
    oncloud::SimpleWipePattern squareWipe;

    struct Slot {
        Pattern* pattern;
        double startTime;  // scene time of the pattern's first frame; -1 until shown
    };
    Slot slots[numPatterns + 1];  // slot 0 stays empty
    int currentPattern = 0;
    Node root;
    SceneView sceneView;
};
