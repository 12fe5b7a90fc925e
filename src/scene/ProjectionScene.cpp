/*
 * Drives the second scene through five steps on a clock that starts at its first update. Step 0
 * takes over the cubes and fades in the flickering pattern projection; steps 1 and 2 tumble cubes
 * while first the patterns and then the lattice scene are projected; step 3 assembles the wall.
 * Entering step 4 ends the scene. Each frame's runStep picks the nested scene to project, and
 * drawProjections later renders that scene into the projector's target.
 */
#include "scene/ProjectionScene.h"

#include <algorithm>

#include "gl/GLMaterial.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "object/Light.h"
#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "renderer/Framebuffer.h"
#include "renderer/ProjectorTarget.h"
#include "renderer/Renderer.h"
#include "scene/CloudScene.h"
#include "scene/KasaScene.h"
#include "scene/KeyLight.h"

// The face normals are computed after the scaling, so they come from the final vertices.
Object ProjectionScene::createCube(MaterialRegistry& materials) {
    Object cube = ::createCube();
    cube.transform(Mat4::scale(0.25f));
    cube.computeFaceNormals();
    cube.setAllColours(Vec4(1, 1, 1, 1));

    cube.materialId = materials.add(
        createMaterial(materials, "glsl/General.vertex.glsl", "glsl/Projector.fragment.glsl"));
    return cube;
}

// Members are built in declaration order, and each uses only parameters or members declared above
// it: for example, keyLightNode points at keyLamp, and projectorNode starts as a copy of the cloud
// scene's projector node.
ProjectionScene::ProjectionScene(Renderer* renderer, CloudScene* cloudScene, KasaScene* kasaScene,
                                 Random* random)
    : SceneSteps(5),
      renderer(renderer),
      patternScene(renderer->materials()),
      cube(createCube(renderer->materials())),
      cubes(&cubeGroup),
      keyLightNode(createKeyLight(&keyLamp)),
      projectorNode(*cloudScene->projector()),
      cloudScene(cloudScene),
      kasaScene(kasaScene),
      random(random) {
    sceneView.root = &root;

    cubes.addCubes(*cloudScene->firstCloudCopy().object, &cube);
    root.children.push_back(&cubeGroup);

    keyLamp.colour = keyColour;
    keyLamp.ambient = 0;
    root.children.push_back(&keyLightNode);

    // A projector adds nothing but its picture.
    projectorLight.ambient = 0;
    projectorLight.colour = Vec4(0, 0, 0, 1);
    projectorNode.light = &projectorLight;
    projectorNode.orientation = Mat4::identity();
    projectorNode.position = projectorStart;
    root.children.push_back(&projectorNode);

    projectorFramebuffer = createProjectorTarget(renderer, &projectorLight);
}

bool ProjectionScene::update(double time) {
    if (startTime < 0) startTime = time;
    // Cleared on every frame, so drawProjections draws nothing unless this frame's step called
    // project.
    projected = nullptr;
    runSteps(time - startTime);
    return inLastStep();
}

ProjectionScene::State ProjectionScene::state() const {
    return {stepPosition(), startTime,
            flickerCounter, projectorLight.projColour,
            keyLamp.colour, projectorNode.position,
            cubes.state(),  patternScene.state()};
}

void ProjectionScene::restore(const State& state) {
    restoreSteps(state.steps);
    startTime = state.startTime;
    flickerCounter = state.flickerCounter;
    projectorLight.projColour = state.projectorColour;
    keyLamp.colour = state.keyColour;
    projectorNode.position = state.projectorPosition;
    cubes.restore(state.cubes);
    patternScene.restore(state.patterns);
}

void ProjectionScene::drawProjections() {
    if (projected != nullptr) renderer->renderToTarget(projectorFramebuffer, projected->view());
}

void ProjectionScene::project(Scene* scene, double t) {
    scene->frame(t, nullptr);
    projected = scene;
}

void ProjectionScene::enterStep(int step) {
    if (step == 0) {
        // The cubes start where the opening camera last saw the first cloud copy, with its
        // mesh-space spin, or with none if it has none.
        const Node field = cloudScene->firstCloudCopy();
        const std::optional<Mat4>& spin = field.object->meshSpaceTransform;
        cubes.takeOver(field.position, spin.value_or(Mat4::identity()), cloudScene->view().camera,
                       renderer->aspect());
    } else if (step == 3) {
        cubes.saveForAssembly();
    }
}

// The blocks below are not exclusive: they run in order, and one step can pass through several of
// them. Step 2, for example, moves and tumbles the cubes and projects the lattice scene.
void ProjectionScene::runStep(int step, double t, double s) {
    if (step <= 2) cubes.move(t);

    if (step <= 1) {
        project(&patternScene, t);
        // The picture alternates between full and three-quarter strength, frame by frame.
        Vec4 c = projectorColour;
        // Odd counts are dimmed, so successive frames get 0.6, 0.45, 0.6, 0.45 and so on.
        if (flickerCounter % 2 != 0) c *= 0.75f;
        ++flickerCounter;
        projectorLight.projColour = c;
    }

    if (step == 0) {
        // The fade applies on top of the flicker: at s = 1 a full frame gets 0.6 * 0.5 = 0.3. The
        // factor reaches 0.75 at s = 1.5, after which it no longer applies.
        if (s < 1.5) projectorLight.projColour *= static_cast<float>(s * 0.5);
        if (t > Cues::projection::tumblesFrom) {
            nextStep(t);
            return;
        }
    }

    if (step == 1 || step == 2) {
        if (t > (step == 1 ? patternsEnd(endTime) : kasaFadeEnd(endTime))) nextStep(t);
        cubes.tumble(t, *random);
    }

    if (step == 3) {
        // Linear over 2 s: at s = 1, m = 0.5, so the key light is at half strength and the
        // projector is halfway between its start and end; from s = 2 on, m stays at 1.
        const float m = static_cast<float>(std::min(1.0, s / 2));
        cubes.assemble(m);
        keyLamp.colour = keyColour * (1 - m);
        // Entering step 4 here makes this same update return true.
        if (s >= 2) nextStep(t);
        projectorNode.position = lerp(projectorStart, projectorEnd, m);
    }

    if (step == 2 || step == 3) {
        project(kasaScene, t);
        if (step == 2)
            projectorLight.projColour = projectorColour * static_cast<float>(std::min(1.0, 2 * s));
    }
}
