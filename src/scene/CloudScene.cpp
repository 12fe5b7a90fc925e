/*
 * Builds the opening scene's graph once in the constructor: a picture card, a sun, a projector and
 * three cloud fields under one drifting group. Each update first spins and drifts the clouds. It
 * then drives field 1's shiver and flashes from CloudEvents. While a pattern is due, it swaps the
 * sun for the projector and the clouds' material for the projected one, and only then advances the
 * steps. Step 0 waits for flightStart, and step 1 replays the camera path from basePose while
 * fading the sky. state and restore carry everything that update does not rewrite every frame.
 */
#include "scene/CloudScene.h"

#include "gl/GLMaterial.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "matrix/Angles.h"
#include "object/ObjectFactory.h"
#include "renderer/ProjectorTarget.h"
#include "renderer/Renderer.h"
#include "renderer/SkyBox.h"
#include "scene/clouds/CloudEvents.h"
#include "scene/clouds/CloudField.h"
#include "scene/clouds/CloudFlight.h"

namespace {

constexpr const char* particleVertex = "glsl/Particle.vertex.glsl";

}  // namespace

// cameraPath reads flightStart and sceneEnd. Both are declared before it, so they already hold
// their cue values when it is built.
CloudScene::CloudScene(Renderer* renderer, Random* random)
    : SceneSteps(3),
      renderer(renderer),
      random(random),
      onCloudScene(renderer->materials()),
      basePose(CloudFlight::basePose()),
      cameraPath(CloudFlight::path(flightStart, sceneEnd)),
      sky(loadSkyBox(renderer->materials(), "clear sky", __FILE__)) {
    // The view only names members of this scene, so the scene must outlive any copy of the view.
    sceneView.root = &root;
    sceneView.camera = basePose;
    sceneView.sky = &sky;
    // This is the brightness that step 1 saves as the starting point of the fade.
    sceneView.skyBrightness = 2.0f;

    // Must follow the camera assignment above, because the card copies the camera's orientation.
    buildPictureCard();
    root.children.push_back(&cardNode);

    sunLight.ambient = 0.5f;
    sunNode.light = &sunLight;
    sunNode.position = Vec4(0, -20, 0, 1);
    sunNode.orientation.rotate(static_cast<float>(0.35 * pi), 0, 0);
    root.children.push_back(&sunNode);

    // Needs cameraPath, because the projector is placed from the pose at the end of the path.
    buildProjector();
    buildClouds();
}

void CloudScene::buildPictureCard() {
    // A 16:9 card that fills the picture 0.88 units in front of the starting camera.
    card = createQuad(-0.8888889f, -0.5f, 0.8888889f, 0.5f, Vec4(1, 1, 1, 1));
    card.texCoords = {1, 1, 0, 1, 0, 0, 1, 0};
    MaterialRegistry& materials = renderer->materials();
    card.materialId = materials.add(createFlatTextureMaterial(materials, "data/telegraph1080.png"));

    cardNode.object = &card;
    cardNode.orientation = sceneView.camera.orientation;
    // The offset is rotated by the camera's orientation only; the camera's position is not added.
    cardNode.position = cardNode.orientation.transform(Vec4(0, 0, -0.88f, 1));
}

void CloudScene::buildProjector() {
    // The projector gives no ambient or plain light, only its projection, whose colour update sets
    // every frame.
    projectorLight.ambient = 0;
    projectorLight.colour = Vec4(0, 0, 0, 1);

    CloudFlight::projectorPose(CloudFlight::finalPose(cameraPath, basePose), projectorNode.position,
                               projectorNode.orientation);
    root.children.push_back(&projectorNode);

    projectorFramebuffer = static_cast<uint8_t>(createProjectorTarget(renderer, &projectorLight));
}

void CloudScene::buildClouds() {
    MaterialRegistry& materials = renderer->materials();
    projectedMaterial = materials.add(createGeneralMaterial(materials, particleVertex));
    sunlitMaterial = materials.add(createSunlitMaterial(materials, particleVertex));
    // One particle cube serves as the template for all three fields.
    const Object cube = CloudField::particleCube(projectedMaterial);
    for (int field = 0; field < 3; ++field) {
        clouds[field] = CloudField::build(CloudField::load(field + 1, materials.data()), cube,
                                          projectedMaterial);
        fields[field].object = &clouds[field];
        cloudGroup.children.push_back(&fields[field]);
    }

    fields[0].position = firstFieldPosition();
    // Field 1 is turned half a turn about y.
    fields[1].orientation.rotate(0, piF, 0);
    fields[1].position = Vec4(-5, 16, -10, 1);
    fields[2].position = Vec4(-2, 10, -25, 1);
    root.children.push_back(&cloudGroup);
}

Node CloudScene::firstCloudCopy() const {
    Node copy = fields[0];
    copy.position.x += cloudGroup.position.x;
    copy.position.y += cloudGroup.position.y;
    copy.position.z += cloudGroup.position.z;
    return copy;
}

bool CloudScene::update(double time) {
    // The spin and drift are computed from time rather than stepped from the last frame, so any
    // frame can be reached directly. At time 5, for example, the spin is 2 radians and the drift
    // is -0.375.
    const float spin = static_cast<float>(0.4 * time);
    for (Object& cloud : clouds) cloud.meshSpaceTransform = Mat4::rotationZ(spin);
    cloudGroup.position.x = drift(time);

    Object& cloud = clouds[0];
    CloudField::shiver(cloud, CloudEvents::shiverOn(time), *random);
    CloudField::flash(cloud, time, CloudEvents::flashOn(time));

    const int pattern = CloudEvents::patternAt(time);
    patternShown = pattern != 0;
    if (patternShown) {
        // While a pattern shows, only the projector lights the clouds and the sun is off.
        sunNode.light = nullptr;
        projectorNode.light = &projectorLight;
        onCloudScene.choose(pattern);
        onCloudScene.frame(time, nullptr);
    } else {
        sunNode.light = &sunLight;
        projectorNode.light = nullptr;
    }
    for (Object& field : clouds)
        field.materialId = patternShown ? projectedMaterial : sunlitMaterial;

    // The projection flickers from frame to frame.
    const float level = frameCounter % 2 == 0 ? 1.0f : 0.5f;
    ++frameCounter;
    projectorLight.projColour = Vec4(level, level, level, 1);

    // The steps run after the lights and materials are set, so the camera moves on top of this
    // frame's scene state.
    runSteps(time);
    return inLastStep();
}

CloudScene::State CloudScene::state() const {
    return {
        stepPosition(), sceneView.camera,     sceneView.skyBrightness,       savedSkyBrightness,
        frameCounter,   onCloudScene.state(), *clouds[0].meshSpaceTransform, cloudGroup.position.x};
}

void CloudScene::restore(const State& state) {
    restoreSteps(state.steps);
    sceneView.camera = state.camera;
    sceneView.skyBrightness = state.skyBrightness;
    savedSkyBrightness = state.savedSkyBrightness;
    frameCounter = state.frameCounter;
    onCloudScene.restore(state.patterns);
    for (Object& cloud : clouds) cloud.meshSpaceTransform = state.spin;
    cloudGroup.position.x = state.drift;
}

void CloudScene::drawProjections() {
    // Renders into the projector's target only on frames where update found a pattern.
    if (patternShown) renderer->renderToTarget(projectorFramebuffer, onCloudScene.view());
}

void CloudScene::enterStep(int step) {
    // Captures the brightness at the start of the flight, so the fade scales from whatever value
    // step 1 began with.
    if (step == 1) savedSkyBrightness = sceneView.skyBrightness;
}

void CloudScene::runStep(int step, double time, double timeInStep) {
    if (step == 0) {
        if (time > flightStart) nextStep(time);
        return;
    }
    if (step != 1) return;
    // The sky fades to black over the last two seconds; nothing clamps it at 0.
    const float fadeStart = sceneEnd - 2.0f;
    if (time > fadeStart)
        sceneView.skyBrightness = static_cast<float>(
            savedSkyBrightness - (time - fadeStart) * (savedSkyBrightness * 0.5));
    // The path is replayed on time since step 1 began. Once every segment is complete, the scene
    // moves to its next step.
    if (cameraPath.replay(timeInStep, basePose, sceneView.camera)) nextStep(time);
}
