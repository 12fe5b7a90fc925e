#include "scene/CloudScene.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "gl/GLMaterial.h"
#include "gl/MaterialFactory.h"
#include "matrix/Angles.h"
#include "object/Light.h"
#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "renderer/ProjectorTarget.h"
#include "renderer/Renderer.h"
#include "renderer/SkyBox.h"
#include "scene/OnCloudScene.h"
#include "scene/clouds/CloudEvents.h"
#include "scene/clouds/CloudField.h"
#include "scene/clouds/CloudFlight.h"
#include "util/Assert.h"
#include "util/Log.h"

namespace {

constexpr const char* particleVertex = "glsl/Particle.vertex.glsl";

}  // namespace

CloudScene::CloudScene(Renderer* renderer) : SceneSteps(3), renderer(renderer) {
    onCloudScene = new OnCloudScene();

    sceneView.root = new Node();
    sceneView.camera = CloudFlight::basePose();
    basePose = sceneView.camera;
    cameraPath = CloudFlight::path(flightStart, sceneEnd);
    sceneView.sky = loadSky();

    sceneView.root->children.push_back(buildPictureCard());

    sunLight = new Light();
    sunLight->ambient = 0.5f;
    sunNode = new Node();
    sunNode->light = sunLight;
    sunNode->position = Vec4(0, -20, 0, 1);
    sunNode->orientation.rotate(static_cast<float>(0.35 * pi), 0, 0);
    sceneView.root->children.push_back(sunNode);

    buildProjector();
    buildClouds();
}

SkyBox* CloudScene::loadSky() {
    SkyBox* sky = new SkyBox();
    SkyBox& cm = *sky;
    LOAD_CLEAR_SKY(cm);
    LOG_INFO("Loaded clear sky cube map: %dx%dx%d", cm.width, cm.height, cm.channels);
    cm.init();
    cm.brightness = 2.0f;
    return sky;
}

Node* CloudScene::buildPictureCard() {
    // A 16:9 card that fills the picture 0.88 units in front of the starting camera.
    Object* card = createQuad(-0.8888889f, -0.5f, 0.8888889f, 0.5f, Vec4(1, 1, 1, 1));
    card->texCoords = new float[8]{1, 1, 0, 1, 0, 0, 1, 0};
    card->materialId = registerMaterial(createFlatTextureMaterial("data/telegraph1080.png"));

    Node* node = new Node();
    node->object = card;
    node->orientation = sceneView.camera.orientation;
    node->position = node->orientation.transform(Vec4(0, 0, -0.88f, 1));
    return node;
}

void CloudScene::buildProjector() {
    projectorLight = new Light();
    projectorLight->ambient = 0;
    projectorLight->colour = Vec4(0, 0, 0, 1);

    projectorNode = new Node();
    CloudFlight::projectorPose(CloudFlight::finalPose(cameraPath, basePose),
                               projectorNode->position, projectorNode->orientation);
    sceneView.root->children.push_back(projectorNode);

    projectorFramebuffer = static_cast<uint8_t>(createProjectorTarget(renderer, projectorLight));
}

void CloudScene::buildClouds() {
    projectedMaterial = registerMaterial(createGeneralMaterial(particleVertex));
    sunlitMaterial = registerMaterial(createSunlitMaterial(particleVertex));
    const Object* cube = CloudField::particleCube(projectedMaterial);
    cloudGroup = new Node();
    for (int field = 1; field <= 3; ++field) {
        Node* node = new Node();
        node->object = CloudField::build(CloudField::load(field), *cube, projectedMaterial);
        cloudGroup->children.push_back(node);
    }
    Object* first = firstCloud();
    const int floats = 4 * first->numVertices;
    cloudPositions = first->positions;
    jitterPositions = new float[floats];
    cloudColours = new float[floats];
    std::copy_n(first->colours, floats, cloudColours);

    cloudGroup->children[0]->position = firstFieldPosition();
    cloudGroup->children[1]->orientation.rotate(0, piF, 0);
    cloudGroup->children[1]->position = Vec4(-5, 16, -10, 1);
    cloudGroup->children[2]->position = Vec4(-2, 10, -25, 1);
    sceneView.root->children.push_back(cloudGroup);
}

Object* CloudScene::firstCloud() const { return cloudGroup->children[0]->object; }

Node* CloudScene::firstCloudCopy() const {
    Node* copy = new Node(*cloudGroup->children[0]);
    copy->position.x += cloudGroup->position.x;
    copy->position.y += cloudGroup->position.y;
    copy->position.z += cloudGroup->position.z;
    return copy;
}

bool CloudScene::update(double time) {
    const float spin = static_cast<float>(0.4 * time);
    for (Node* field : cloudGroup->children)
        *field->object->meshSpaceTransform = Mat4::rotationZ(spin);
    cloudGroup->position.x = drift(time);

    Object& cloud = *firstCloud();
    CloudField::shiver(cloud, cloudPositions, jitterPositions, CloudEvents::shiverOn(time));
    CloudField::flash(cloud, cloudColours, time, CloudEvents::flashOn(time));

    const int pattern = CloudEvents::patternAt(time);
    patternShown = pattern != 0;
    if (patternShown) {
        sunNode->light = nullptr;
        projectorNode->light = projectorLight;
        onCloudScene->choose(pattern);
        onCloudScene->frame(time, nullptr);
    } else {
        sunNode->light = sunLight;
        projectorNode->light = nullptr;
    }
    for (Node* field : cloudGroup->children)
        field->object->materialId = patternShown ? projectedMaterial : sunlitMaterial;

    // The projection flickers from frame to frame.
    const float level = frameCounter % 2 == 0 ? 1.0f : 0.5f;
    ++frameCounter;
    projectorLight->projColour = Vec4(level, level, level, 1);

    runSteps(time);
    return inLastStep();
}

void CloudScene::drawProjections() {
    if (patternShown) renderer->renderToTarget(projectorFramebuffer, onCloudScene->view());
}

void CloudScene::enterStep(int step) {
    if (step == 1) savedSkyBrightness = sceneView.sky->brightness;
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
        sceneView.sky->brightness = static_cast<float>(
            savedSkyBrightness - (time - fadeStart) * (savedSkyBrightness * 0.5));
    if (cameraPath.replay(timeInStep, basePose, sceneView.camera)) nextStep(time);
}
