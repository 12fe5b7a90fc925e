/*
 * Runs the lattice as a ten-step timeline on top of SceneSteps. Each update runs the current
 * step's runStep with its time in step, and enterStep fires on the first frame of a step. The
 * update then rebuilds the projection, the group's depth scale and the clear colour from the
 * fields the steps wrote. Every shape node points at one of two shared objects, the textured shape
 * or its plain lavender copy, and the sweep switches them over. From step 7 the light shafts are
 * rebuilt each frame and the credits hang under the root; state and restore cover the fields the
 * steps change.
 */
#include "scene/KasaScene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gl/GLMaterial.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "matrix/Angles.h"
#include "matrix/Easing.h"
#include "object/Light.h"
#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "renderer/Renderer.h"
#include "util/Log.h"

namespace {

constexpr float shapeSize = 0.5f;
constexpr float shapeFlap = 2.5f;
constexpr float cameraEnd = 22;
const Vec4 lavender(0.61328125f, 0.51953125f, 0.984375f, 1);

// The shape with the lattice's tilt baked into its vertices, so every node can stand
// untilted at its rest place.
Object createTiltedShape(const Mat4& tilt) {
    Object shape = createCubeCorner(shapeSize, shapeFlap);
    shape.transform(tilt);
    return shape;
}

int createKpMaterial(MaterialRegistry& materials) {
    return materials.add(createTextureMaterial(materials, "glsl/General.vertex.glsl",
                                               "glsl/Kp.fragment.glsl", "data/kp.png"));
}

}  // namespace

KasaScene::KasaScene(MaterialRegistry& materials, float aspect)
    : SceneSteps(10), creditTextScene(materials), aspect(aspect) {
    GLMaterial general = createSunlitMaterial(materials);
    // The key light shines along its direction, so every face turned one way catches the
    // same highlight: at full strength it burns the lavender faces facing the camera
    // white and the credits in front of them are lost.
    general.specular = Vec4(0.4f, 0.4f, 0.4f, 1);
    generalMaterialId = materials.add(std::move(general));

    sceneView.root = &root;
    root.children.push_back(&kasaGroup);

    kasaObject = createTiltedShape(lattice.orientation);
    kasaObject.materialId = createKpMaterial(materials);
    // The plain copy keeps the tilted geometry but drops the texture coordinates and takes the lit
    // material and lavender, so swapping a node's object is all the sweep has to do.
    plainKasaObject = kasaObject;
    plainKasaObject.materialId = generalMaterialId;
    plainKasaObject.texCoords.clear();
    plainKasaObject.setAllColours(lavender);

    // Sized once, before any address is taken: the group and shapes hold pointers into this
    // vector, so it must not be resized later.
    shapeNodes.resize(numShapes);
    for (int n = 0; n < numShapes; ++n) {
        Node& shape = shapeNodes[n];
        shape.object = &kasaObject;
        shape.position = lattice.points[n];
        kasaGroup.children.push_back(&shape);
    }
    // The group holds only the shape nodes at this point, so shapes[n] is the node for lattice
    // point n.
    shapes = kasaGroup.children;

    keyLightNode.position = Vec4(23, 7, 13, 1);
    keyLightNode.orientation = Mat4::rotationX(-0.3141593f);
    keyLightNode.light = &keyLight;
    root.children.push_back(&keyLightNode);

    rays = LightShafts::createShaftObject();
    rays.materialId = materials.add(createColourMaterial(materials));
    rays.opaque = false;
    raysNode.object = &rays;
    root.children.push_back(&raysNode);
    lightShafts.emplace(&shapes, &rays);

    root.children.push_back(&raySource);
    // The credits join the root in step 7: room for them now, so that no frame allocates.
    root.children.reserve(root.children.size() + 1);

    // Built now so that nothing is compiled mid-run; shown from step 8.
    overlay = createOverlay(materials, 0);
    sceneView.camera.position = Vec4(0, 0, cameraDistance, 1);
}

bool KasaScene::update(double time) {
    runSteps(time);
    projection = Mat4::perspective(aspect, fov, -1, -1);
    sceneView.projection = &projection;
    // Only depth is scaled: at flatScale 0.01 the lattice is drawn almost flat, and step 3 eases
    // the scale to 1.
    kasaGroup.orientation = Mat4::scale(1, 1, depthScale);
    sceneView.clearColour = Vec4(clearColour.x, clearColour.y, clearColour.z, 1);
    return inLastStep();
}

void KasaScene::enterStep(int step) {
    switch (step) {
        case 0:
            waveAmplitude = 0;
            depthScale = flatScale;
            for (Node* shape : shapes) shape->object = &kasaObject;
            break;
        // Captured so that step 3 fades from whatever colour was showing when it began.
        case 3: fadeFrom = clearColour; break;
        case 7: showCredits(true); break;
        case 8: sceneView.overlay = &overlay; break;
        default: break;
    }
}

void KasaScene::showCredits(bool shown) {
    Node* credits = creditTextScene.view().root;
    auto& children = root.children;
    // Removing first means repeated calls never add the credits twice; with room reserved in the
    // constructor, the push never allocates.
    children.erase(std::remove(children.begin(), children.end(), credits), children.end());
    if (!shown) return;
    // The depth follows the camera, which step 1 leaves at z 22, so the credits sit at z 21.
    credits->position.z = sceneView.camera.position.z - 1;
    children.push_back(credits);
}

KasaScene::State KasaScene::state() const {
    State state{stepPosition(),
                sceneView.camera,
                waveAmplitude,
                depthScale,
                clearColour,
                fadeFrom,
                waveStart,
                shaftsStart,
                beatColours.state(),
                MeshValues::of(kasaObject),
                {},
                MeshValues::of(overlay),
                creditTextScene.state()};
    // A shape counts as swept when it points at the plain object; restore turns this back into
    // pointers.
    for (int n = 0; n < numShapes; ++n) state.swept[n] = shapes[n]->object == &plainKasaObject;
    return state;
}

void KasaScene::restore(const State& state) {
    restoreSteps(state.steps);
    sceneView.camera = state.camera;
    waveAmplitude = state.waveAmplitude;
    depthScale = state.depthScale;
    clearColour = state.clearColour;
    fadeFrom = state.fadeFrom;
    waveStart = state.waveStart;
    shaftsStart = state.shaftsStart;
    beatColours.restore(state.beats);
    state.tint.applyTo(kasaObject);
    for (int n = 0; n < numShapes; ++n)
        shapes[n]->object = state.swept[n] ? &plainKasaObject : &kasaObject;
    state.overlay.applyTo(overlay);
    // The overlay and the credits follow the restored step, matching what enterStep sets on
    // entering steps 8 and 7.
    sceneView.overlay = currentStep >= 8 ? &overlay : nullptr;
    creditTextScene.restore(state.credits);
    showCredits(currentStep >= 7);
    // No shafts before step 7; from then on every update rebuilds them.
    if (shaftsStart < 0) rays.numVertices = rays.numTriangles = 0;
}

void KasaScene::runStep(int step, double time, double c) {
    applyWave(time);
    switch (step) {
        case 0:
            if (time > kasaStart) nextStep(time);
            break;
        case 1:
            // Eases the camera from 5 out to 22 over half a second, then snaps it to exactly 22
            // and moves on.
            sceneView.camera.position.z = static_cast<float>(
                cameraDistance + easeOutExpo(cameraEnd - cameraDistance, 0.5, c));
            if (c >= 0.5) {
                sceneView.camera.position.z = cameraEnd;
                nextStep(time);
            }
            break;
        case 2:
            if (time >= kasaStart + Cues::lattice::deepen) nextStep(time);
            break;
        case 3: {
            // Both the depth and the fade finish at c = 0.5: the colour factor is 2c, so at c =
            // 0.25 it is 0.5 and a starting grey of 0.15 has fallen to 0.075.
            depthScale = flatScale + static_cast<float>(easeInOutSine(1 - flatScale, 0.5, c));
            const Vec4 black(0, 0, 0, 1);
            clearColour = lerp(fadeFrom, black, static_cast<float>(2 * c));
            if (c >= 0.5) {
                depthScale = 1;
                clearColour = black;
                nextStep(time);
            }
            break;
        }
        case 4:
            if (time >= kasaStart + Cues::lattice::sweep) nextStep(time);
            break;
        case 5: sweep(time, c); break;
        case 6:
            if (c > 1) nextStep(time);
            break;
        case 7:
            shaftsAndCredits(time);
            // Ends at start + length, 53.752 + 30.17 = 83.922 s in demo time.
            if (time >= kasaStart + sceneLength) nextStep(time);
            break;
        case 8:
            shaftsAndCredits(time);
            // Step 9 is entered once the overlay's fade, timed from the first shafts frame,
            // reports that it is done.
            if (overlay.fadeColoursUp(1.5f, time - shaftsStart)) nextStep(time);
            break;
        case 9: break;
        default: LOG_WARN("Unhandled step, %d", step); break;
    }
    // Checked after the switch, so the beat tint stops on the frame that enters step 3.
    if (currentStep <= 2) beatColours.apply(time, kasaObject);
}

void KasaScene::applyWave(double time) {
    if (waveStart < 0) waveStart = time;
    for (int n = 0; n < numShapes; ++n) {
        shapes[n]->position = lattice.points[n] +
                              lattice.waveOffset(n, time - waveStart, waveFrequency, waveAmplitude);
    }
}

void KasaScene::sweep(double time, double c) {
    const int bound = sweepBound(c);
    int swept = 0;
    for (int n = 0; n < numShapes; ++n) {
        // Column minus row picks a diagonal; shapes beyond the bound for this time in step turn
        // plain, and the sweep never turns one back.
        if (Lattice::column(n) - Lattice::row(n) > bound) {
            shapes[n]->object = &plainKasaObject;
            ++swept;
        }
    }
    bool full = false;
    // The wave reaches full strength 0.75 s into the sweep; at 0.3 s it is 0.4.
    waveAmplitude = static_cast<float>(c / 0.75);
    if (waveAmplitude > 1) {
        waveAmplitude = 1;
        full = true;
    }
    // Both the full sweep and the full wave are needed before step 6.
    if (swept == numShapes && full) nextStep(time);
}

void KasaScene::shaftsAndCredits(double time) {
    if (shaftsStart < 0) shaftsStart = static_cast<float>(time);
    const double c7 = time - shaftsStart;
    Vec4& source = raySource.position;
    // The source traces an ellipse 12 wide and 6 high; y is 6 cos(c7 + pi/2), which is -6 sin(c7),
    // so it swings at twice the x rate.
    source.x = static_cast<float>(12 * std::sin(c7 / 2));
    source.y = static_cast<float>(6 * std::cos(c7 + halfPi));
    // For the first five seconds the source is pushed left by 35 less the eased amount, so it
    // slides in from 35 units left and joins its ellipse at c7 = 5.
    if (c7 < 5) source.x -= static_cast<float>(35 - easeOutExpo(35, 5, c7));
    lightShafts->rebuild(source);
    // The credits start once demo time passes 53.752 + 14.356 = 68.108 s, but they are driven with
    // the shafts' clock c7.
    if (time > kasaStart + Cues::lattice::credits) creditTextScene.frame(c7, nullptr);
}
