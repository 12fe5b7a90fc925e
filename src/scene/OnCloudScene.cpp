#include "scene/OnCloudScene.h"

#include "gl/GLMaterial.h"
#include "gl/MaterialFactory.h"
#include "object/Node.h"
#include "scene/oncloud/ChevronWipePatternA.h"
#include "scene/oncloud/ChevronWipePatternB.h"
#include "scene/oncloud/DiagonalWipePattern.h"
#include "scene/oncloud/PlainOldCubePattern.h"
#include "scene/oncloud/RotatingChessboardPattern.h"
#include "scene/oncloud/SimpleWipePattern.h"
#include "util/Assert.h"

namespace {

int flatMaterial() { return registerMaterial(createFlatMaterial()); }

int litMaterialWithoutHighlight() {
    GLMaterial* material = createSunlitMaterial();
    material->specular = Vec4(0, 0, 0, 1);
    return registerMaterial(material);
}

}  // namespace

OnCloudScene::OnCloudScene() {
    sceneView.root = new Node();
    sceneView.camera.position = Vec4(0, 0, 2, 1);
    patterns[1] = new oncloud::DiagonalWipePattern(flatMaterial());
    patterns[2] = new oncloud::ChevronWipePatternA(flatMaterial());
    patterns[3] = new oncloud::PlainOldCubePattern(litMaterialWithoutHighlight());
    patterns[4] = new oncloud::RotatingChessboardPattern(flatMaterial());
    patterns[5] = new oncloud::ChevronWipePatternB(flatMaterial());
    patterns[6] = new oncloud::SimpleWipePattern(flatMaterial());
}

void OnCloudScene::choose(int pattern) {
    currentPattern = pattern;
    ASSERT(currentPattern >= 1 && currentPattern <= numPatterns);
}

bool OnCloudScene::update(double time) {
    Pattern* pattern = patterns[currentPattern];
    sceneView.root->children.clear();
    sceneView.root->children.push_back(&pattern->node);
    if (pattern->startTime < 0) pattern->startTime = time;
    pattern->update(time - pattern->startTime);
    const Vec4 background = pattern->clearColour.value_or(Vec4(1, 0, 0, 1));
    sceneView.clearColour = Vec4(background.x, background.y, background.z, 1);
    return false;
}
