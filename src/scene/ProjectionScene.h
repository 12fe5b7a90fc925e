#pragma once

#include "matrix/Vec4.h"
#include "object/Light.h"
#include "object/Node.h"
#include "object/Object.h"
#include "renderer/SceneView.h"
#include "scene/Cues.h"
#include "scene/PatternScene.h"
#include "scene/Scene.h"
#include "scene/SceneSteps.h"
#include "scene/projection/CubeChoreography.h"

class CloudScene;
class KasaScene;
class MaterialRegistry;
class Random;
class Renderer;

// The second scene. It takes over the cubes of the opening scene's first cloud field where
// that scene's camera last saw them and lights them with a projector casting another
// scene's picture, rendered afresh every frame: first the PatternScene, flickering, then
// the lattice scene. Cubes fly one by one into a small two-layer wall in front of the
// camera and single wall cubes tumble; at the end the cubes slide into a flat 22 x 13
// screen wall showing the lattice scene while the projector backs off and the key light
// fades, and the frame loop moves on to the lattice scene itself.
class ProjectionScene : public Scene, public SceneSteps {
public:
    // Must run after the opening and lattice scenes are built, while the renderer's
    // current target is the window's. The tumbles draw from `random`, the demo's source.
    ProjectionScene(Renderer* renderer, CloudScene* cloudScene, KasaScene* kasaScene,
                    Random* random);

    // Times from the scene's first frame; true once the screen wall stands.
    bool update(double time) override;
    SceneView view() override { return sceneView; }
    void drawProjections() override;
    void enterStep(int step) override;
    void runStep(int step, double t, double s) override;

    // The cube all cube nodes share: edge 0.25, white, lit mainly by the projector, its
    // material added to `materials`.
    static Object createCube(MaterialRegistry& materials);

    // Steps 1 and 2 end this long before endTime; the first in single precision.
    static double patternsEnd(float endTime) { return Cues::projection::patternsEnd(endTime); }
    static double kasaFadeEnd(float endTime) { return Cues::projection::latticeFadeEnd(endTime); }

    // What the tests look at: the cubes' flights and where the key light and the
    // projector have got to.
    const CubeChoreography& choreography() const { return cubes; }
    const Node* keyLight() const { return &keyLightNode; }
    const Node* projector() const { return &projectorNode; }

    // The timeline and the clock, the flicker's count, the lights as last set, the cubes
    // and the patterns. The lattice it projects is the demo's to keep.
    struct State {
        SceneSteps::Position steps;
        double startTime;
        int flickerCounter;
        Vec4 projectorColour;
        Vec4 keyColour;
        Vec4 projectorPosition;
        CubeChoreography::State cubes;
        PatternScene::State patterns;
    };
    State state() const;
    void restore(const State& state);

private:
    // Moves a nested scene to `t`; its picture is projected when the frame is drawn.
    void project(Scene* scene, double t);

    float endTime = Cues::projection::endTime;
    Vec4 projectorColour = Vec4(0.6f, 0.6f, 0.6f, 1);
    Renderer* renderer;
    PatternScene patternScene;
    SceneView sceneView;
    Node root;
    Object cube;
    Node cubeGroup;
    CubeChoreography cubes;
    Light keyLamp;
    Node keyLightNode;
    Vec4 keyColour = Vec4(0.25f, 0.25f, 0.25f, 1);
    Light projectorLight;
    Node projectorNode;
    Vec4 projectorStart = Vec4(0, 0, 1.2f, 1);
    Vec4 projectorEnd = Vec4(0, 0, 2.65f, 1);
    CloudScene* cloudScene;
    KasaScene* kasaScene;
    Random* random;
    int projectorFramebuffer;

    double startTime = -1;
    int flickerCounter = 0;
    Scene* projected = nullptr;  // the scene whose picture this frame projects, if any
};
