#pragma once

#include <cstdint>
#include <vector>

#include "matrix/Vec4.h"
#include "object/Light.h"
#include "object/Node.h"
#include "object/Object.h"
#include "renderer/SkyBox.h"
#include "scene/CameraPath.h"
#include "scene/Cues.h"
#include "scene/OnCloudScene.h"
#include "scene/Scene.h"
#include "scene/SceneSteps.h"

class Random;
class Renderer;

// The opening scene: a still camera on a picture card hung in a bright sky, then a flight
// through the card and past three drifting fields of glowing particle clouds, while
// music-timed events make the first field shiver, flash in colour and carry the patterns
// a projector casts onto it. It ends when the flight ends, as the sky reaches black.
// The scene that follows takes over its camera, projector node and first field.
class CloudScene : public Scene, public SceneSteps {
public:
    // `random` is the demo's random source, which the shivers draw from.
    CloudScene(Renderer* renderer, Random* random);

    // One frame at demo time `time`; true once the flight has ended.
    bool update(double time) override;
    SceneView view() override { return sceneView; }
    void drawProjections() override;
    void enterStep(int step) override;
    void runStep(int step, double time, double timeInStep) override;

    // A copy of field 1's node, moved by the cloud group's drift.
    Node firstCloudCopy() const;
    // Field 1's particle object.
    const Object& firstCloud() const { return clouds[0]; }

    // Where field 1 hangs, before the cloud group's drift.
    static Vec4 firstFieldPosition() { return Vec4(4, 16, -20, 1); }
    // The cloud group's drift along x at demo time `time`.
    static float drift(double time) { return static_cast<float>(-0.075 * time); }

    // The node the projector hangs from, which the next scene copies.
    const Node* projector() const { return &projectorNode; }
    // What the tests look at: the patterns projected onto field 1 and the target their
    // picture is drawn into.
    const OnCloudScene* patterns() const { return &onCloudScene; }
    int projectorTarget() const { return projectorFramebuffer; }

    // The timeline, the camera and the sky, the flicker's count and the patterns, and the
    // clouds' spin and drift, which the next scene reads once this one has finished. The
    // shiver, the flashes and the lights are rewritten on every update.
    struct State {
        SceneSteps::Position steps;
        Camera camera;
        float skyBrightness;
        float savedSkyBrightness;
        int frameCounter;
        OnCloudScene::State patterns;
        Mat4 spin;
        float drift;
    };
    State state() const;
    void restore(const State& state);

private:
    void buildPictureCard();
    void buildProjector();
    void buildClouds();

    float flightStart = Cues::opening::flightStart;
    float sceneEnd = Cues::opening::sceneEnd;
    Renderer* renderer;
    Random* random;
    OnCloudScene onCloudScene;
    SceneView sceneView;
    Camera basePose;
    CameraPath cameraPath;
    SkyBox sky;
    float savedSkyBrightness = 0;

    Node root;
    Object card;
    Node cardNode;
    Light sunLight;
    Node sunNode;
    Light projectorLight;
    Node projectorNode;
    uint8_t projectorFramebuffer = 0;
    Object clouds[3];
    Node fields[3];
    Node cloudGroup;

    int frameCounter = 0;
    bool patternShown = false;  // this frame projects the pattern scene
    // The clouds' material while a pattern is projected, and the one without the
    // projector's code that lights them the rest of the time.
    int projectedMaterial = -1;
    int sunlitMaterial = -1;
};
