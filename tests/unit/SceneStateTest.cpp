// What a scene hands out as its state: plain values that, put back into the scene after it
// has played on, make it play the same frames again. The nested scenes and their patterns
// run here without GL; the whole demo's frames are compared in tests/gl/DemoSeekTest.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "demo/Demo.h"
#include "object/Light.h"
#include "object/Node.h"
#include "object/NodeGroup.h"
#include "object/Object.h"
#include "object/SceneStore.h"
#include "scene/CreditTextScene.h"
#include "scene/OnCloudScene.h"
#include "scene/Pattern.h"
#include "scene/PatternScene.h"
#include "scene/bridge/BridgeChoreography.h"
#include "scene/clouds/CloudEvents.h"
#include "scene/projection/CubeChoreography.h"
#include "support/FakeTexts.h"
#include "util/DemoClock.h"

namespace {

// A scene and its parts hold pointers into themselves: the compiler refuses to copy them.
// What they hand out instead is a value.
template <typename T>
constexpr bool uncopyable = !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T>;
static_assert(uncopyable<Scene> && uncopyable<CloudScene> && uncopyable<OnCloudScene> &&
              uncopyable<ProjectionScene> && uncopyable<PatternScene> && uncopyable<KasaScene> &&
              uncopyable<CreditTextScene> && uncopyable<GeomShaderTestScene>);
static_assert(uncopyable<Pattern> && uncopyable<NodeGroup> && uncopyable<SceneStore> &&
              uncopyable<CubeChoreography> && uncopyable<BridgeChoreography>);
static_assert(std::is_copy_assignable_v<Demo::Snapshot>);

// Everything a node tree shows, flattened: each node's pose and light, its object's drawn
// arrays, counts and parameters, and how many children it has, depth first.
void collect(const Node* node, std::vector<float>& values) {
    for (const Vec4& v : {node->position, node->rotation})
        values.insert(values.end(), {v.x, v.y, v.z, v.w});
    for (int i = 0; i < 16; ++i) values.push_back(node->orientation[i]);
    if (const Light* l = node->light)
        values.insert(values.end(), {l->colour.x, l->colour.y, l->colour.z, l->projColour.x});
    if (const Object* o = node->object) {
        values.insert(values.end(),
                      {static_cast<float>(o->numVertices), static_cast<float>(o->numTriangles)});
        const Vec4& p = o->parameters;
        values.insert(values.end(), {p.x, p.y, p.z, p.w});
        values.insert(values.end(), o->positions.begin(),
                      o->positions.begin() + 4 * o->numVertices);
        if (!o->colours.empty())
            values.insert(values.end(), o->colours.begin(),
                          o->colours.begin() + 4 * o->numVertices);
        values.insert(values.end(), o->triangles.begin(),
                      o->triangles.begin() + 3 * o->numTriangles);
    }
    values.push_back(static_cast<float>(node->children.size()));
    for (const Node* child : node->children) collect(child, values);
}

std::vector<float> shown(Scene& scene) {
    std::vector<float> values;
    const SceneView view = scene.view();
    collect(view.root, values);
    const Vec4& c = view.clearColour;
    values.insert(values.end(), {c.x, c.y, c.z});
    return values;
}

// Plays `scene` frame by frame on the capture clock from `first` up to `last`, keeping its
// state at each of `takeAt` (times from `first`) and what it shows after each frame; then,
// for each state, puts it back into the scene, which has played on to the end, and plays
// from there again: every frame must show the same as before.
template <typename S>
void expectStatesPlayTheSameAgain(S& scene, const std::function<void(S&, double)>& frame,
                                  double first, double last, std::vector<double> takeAt) {
    struct Kept {
        size_t frameIndex;
        double time;
        typename S::State state;
    };
    std::vector<Kept> kept;
    std::vector<std::vector<float>> frames;
    std::vector<double> times;
    size_t next = 0;
    for (double t = 0; t <= last - first; t = DemoClock::next(t)) {
        if (next < takeAt.size() && t >= takeAt[next]) {
            kept.push_back({frames.size(), t, scene.state()});
            ++next;
        }
        frame(scene, first + t);
        frames.push_back(shown(scene));
        times.push_back(t);
    }
    ASSERT_EQ(kept.size(), takeAt.size());
    for (const Kept& k : kept) {
        scene.restore(k.state);
        for (size_t i = k.frameIndex; i < frames.size(); ++i) {
            frame(scene, first + times[i]);
            ASSERT_EQ(shown(scene), frames[i]) << "from " << k.time << ", at " << times[i];
        }
    }
}

TEST(SceneState, ThePatternsOfTheSecondScenePlayTheSameAgain) {
    PatternScene scene([] { return 1; });
    // The chessboard's burst, the rings' merge, the honeycomb, the wedge's phases and the
    // lines' launch: each state is put back after all of them have played.
    expectStatesPlayTheSameAgain<PatternScene>(scene,
                                               [](PatternScene& s, double t) { s.update(t); },
                                               23.05, 23.05 + 27.7, {2.75, 6.2, 13.0, 18.5, 22.9});
}

TEST(SceneState, TheOpeningsPatternsPlayTheSameAgain) {
    OnCloudScene scene([] { return 1; }, [] { return 2; });
    // Each pattern's clock runs on from its first window, as the opening shows them.
    const std::function<void(OnCloudScene&, double)> frame = [](OnCloudScene& s, double t) {
        if (const int pattern = CloudEvents::patternAt(t)) {
            s.choose(pattern);
            s.frame(t, nullptr);
        }
    };
    expectStatesPlayTheSameAgain(scene, frame, 0, 23, {2.0, 5.9, 11.7, 19.5});
}

TEST(SceneState, TheCreditsPlayTheSameAgain) {
    CreditTextScene scene(1, fakeTexts());
    // Cursors, bars, spinning and sliding letters, arrows and the ring, taken mid-motion.
    expectStatesPlayTheSameAgain<CreditTextScene>(scene,
                                                  [](CreditTextScene& s, double t) { s.update(t); },
                                                  68.12, 68.12 + 16, {1.0, 3.9, 5.6, 9.0, 12.9});
}

}  // namespace
