/*
 * Builds the opening scene's six patterns, each given a material by one of the two factories, and
 * lets the owner choose one of them per frame. update hangs only the chosen pattern under the root
 * and runs it on a clock that starts on the frame it is first shown. state and restore carry the
 * choice, every slot's clock and the state of the patterns that keep one.
 */
#include "scene/OnCloudScene.h"

#include <utility>

#include "gl/GLMaterial.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "scene/Cues.h"
#include "util/Assert.h"

namespace {

// A copy of the sunlit material with its specular set to black, so it shades without a highlight;
// the registry takes it by move and returns its id.
int litMaterialWithoutHighlight(MaterialRegistry& materials) {
    GLMaterial material = createSunlitMaterial(materials);
    material.specular = Vec4(0, 0, 0, 1);
    return materials.add(std::move(material));
}

namespace cue = Cues::opening;

// The diamonds stop turning a tenth of a second into the burst.
constexpr patterns::RotatingChessboardPattern::Timing chessboardTiming = {
    static_cast<float>(cue::chessboardTurn), static_cast<float>(cue::chessboardBurst), 2.65f, true};

}  // namespace

// Both lambdas capture the registry by reference; the delegated constructor calls them only while
// building its members and keeps neither.
OnCloudScene::OnCloudScene(MaterialRegistry& materials)
    : OnCloudScene([&materials] { return materials.add(createFlatMaterial(materials)); },
                   [&materials] { return litMaterialWithoutHighlight(materials); }) {}

// The patterns are built in slot order, as their members are declared.
OnCloudScene::OnCloudScene(const std::function<int()>& newFlat, const std::function<int()>& newLit)
    : diagonalWipe(newFlat(), Vec4(1, 1, 1, 1), Cues::opening::diagonalWipe.length()),
      chevronsSliding(newFlat(), oncloud::ChevronWipePattern::Entry::slideIn),
      cube(newLit()),
      chessboard(newFlat(), chessboardTiming),
      chevronsStanding(newFlat(), oncloud::ChevronWipePattern::Entry::inPlace),
      squareWipe(newFlat()),
      slots{{nullptr, -1},     {&diagonalWipe, -1},     {&chevronsSliding, -1}, {&cube, -1},
            {&chessboard, -1}, {&chevronsStanding, -1}, {&squareWipe, -1}} {
    root.children.reserve(1);
    sceneView.root = &root;
    sceneView.camera.position = Vec4(0, 0, 2, 1);
}

void OnCloudScene::choose(int pattern) {
    currentPattern = pattern;
    // The range is 1 ... 6 because update indexes slots with this value, and slot 0 holds no
    // pattern.
    ASSERT(currentPattern >= 1 && currentPattern <= numPatterns);
}

OnCloudScene::State OnCloudScene::state() const {
    State state{
        currentPattern, {}, chevronsSliding.state(), chessboard.state(), chevronsStanding.state()};
    for (int i = 0; i <= numPatterns; ++i) state.startTimes[i] = slots[i].startTime;
    return state;
}

void OnCloudScene::restore(const State& state) {
    currentPattern = state.currentPattern;
    for (int i = 0; i <= numPatterns; ++i) slots[i].startTime = state.startTimes[i];
    chevronsSliding.restore(state.chevronsSliding);
    chessboard.restore(state.chessboard);
    chevronsStanding.restore(state.chevronsStanding);
}

bool OnCloudScene::update(double time) {
    Slot& slot = slots[currentPattern];
    root.children.clear();
    root.children.push_back(&slot.pattern->node);
    // A negative start means the pattern has never been shown. For example, a pattern first shown
    // at scene time 12.0 runs at localTime 0, and at 15.0 it runs at 3.0, even if other patterns
    // were shown in between.
    if (slot.startTime < 0) slot.startTime = time;
    slot.pattern->update(time - slot.startTime);
    // A pattern with no background of its own gives red; the alpha is forced to 1 in either case.
    const Vec4 background = slot.pattern->clearColour.value_or(Vec4(1, 0, 0, 1));
    sceneView.clearColour = Vec4(background.x, background.y, background.z, 1);
    return false;
}
