#pragma once

#include <bitset>
#include <memory>
#include <optional>
#include <vector>

#include "matrix/Angles.h"
#include "matrix/Mat4.h"
#include "matrix/Vec4.h"
#include "object/Light.h"
#include "object/MeshValues.h"
#include "object/Node.h"
#include "object/Object.h"
#include "renderer/SceneView.h"
#include "scene/CreditTextScene.h"
#include "scene/Cues.h"
#include "scene/Scene.h"
#include "scene/SceneSteps.h"
#include "scene/lattice/BeatColours.h"
#include "scene/lattice/Lattice.h"
#include "scene/lattice/LightShafts.h"

class MaterialRegistry;

// The lattice of cube-corner shapes: flat tinted shapes pulse on the beat, the camera pulls
// back, the shapes swell into depth as the background goes black, a diagonal sweep turns
// them into plain lit shapes while a wave runs through them, then light shafts fan past
// their edges from a moving source while the credits write themselves in front of the
// camera; the scene ends by cutting to white.
//
// Its clock is whatever time it is given: first the projecting scene's own clock (about
// 27.7 to 30.2 s), then demo time (from about 53.3 s).
class KasaScene : public Scene, public SceneSteps {
public:
    static constexpr int numShapes = Lattice::size;

    // Adds what it draws with to `materials`, whose data folder holds its files; touches no
    // GL. `aspect` is the width over the height of the picture it is drawn into.
    KasaScene(MaterialRegistry& materials, float aspect);

    bool update(double time) override;
    SceneView view() override { return sceneView; }

    void enterStep(int step) override;
    void runStep(int step, double time, double timeInStep) override;

    // The node holding the shapes (its orientation scales their depth), the light
    // shafts, and the wave's strength: what the tests and the benchmark look at.
    const Node* shapeGroup() const { return &kasaGroup; }
    const Object* shafts() const { return &rays; }
    float waveStrength() const { return waveAmplitude; }

    // The timeline, the camera, the wave, the depth and the background, the clocks of the
    // wave, the beats and the shafts, the shapes' tint and which shapes the sweep has made
    // plain, the closing white and the credits. The shapes' places, the shafts and the
    // projection are rewritten on every update.
    struct State {
        SceneSteps::Position steps;
        Camera camera;
        float waveAmplitude;
        float depthScale;
        Vec4 clearColour;
        Vec4 fadeFrom;
        double waveStart;
        float shaftsStart;
        BeatColours::State beats;
        MeshValues tint;
        std::bitset<numShapes> swept;
        MeshValues overlay;
        CreditTextScene::State credits;
    };
    State state() const;
    void restore(const State& state);

private:
    void applyWave(double time);
    void sweep(double time, double timeInStep);
    // The shafts and the credits, every frame of steps 7 and 8.
    void shaftsAndCredits(double time);
    // The credits hang in front of the camera from step 7 on.
    void showCredits(bool shown);

    CreditTextScene creditTextScene;
    float aspect;
    SceneView sceneView;
    Mat4 projection;
    Node root;
    Node kasaGroup;
    Lattice lattice;
    int generalMaterialId;
    float waveFrequency = 1.0f;
    float waveAmplitude = 0.0f;
    float kasaStart = Cues::lattice::start;
    float sceneLength = Cues::lattice::length;
    float fov = halfPiF;
    float cameraDistance = 5.0f;
    float flatScale = 0.01f;
    float depthScale = 1.0f;
    Object kasaObject;       // the textured shape
    Object plainKasaObject;  // the same geometry, plain lavender and lit
    std::vector<Node> shapeNodes;
    std::vector<Node*> shapes;  // kasaGroup's children, in order
    Light keyLight;
    Node keyLightNode;
    Object rays;
    Node raysNode;
    Node raySource;  // only its position is used: where the shafts start
    Vec4 clearColour = Vec4(0.15f, 0.15f, 0.15f, 1);
    Object overlay;  // shown from step 8

    BeatColours beatColours;
    std::optional<LightShafts> lightShafts;
    double waveStart = -1;   // time of the first runStep: the wave's clock
    Vec4 fadeFrom;           // the clear colour as step 3 began
    float shaftsStart = -1;  // time of the first frame of step 7
};
