// The scenes that make only CPU data (their meshes, and materials that wait for the
// renderer to build them) are built and played in a process that has no GL context: a GL
// call here would end the test.
#include <gtest/gtest.h>

#include "gl/MaterialRegistry.h"
#include "scene/KasaScene.h"
#include "scene/OnCloudScene.h"
#include "scene/PatternScene.h"
#include "support/CapturedStdout.h"
#include "util/DemoClock.h"

namespace {

// Plays `scene` at 60 frames a second from `from` to `to`.
void play(Scene& scene, double from, double to) {
    for (double t = from; t < to; t += DemoClock::framePeriod) scene.frame(t, nullptr);
}

TEST(ScenesWithoutGL, AreBuiltAndPlayedWithTheirMaterialsWaitingForTheRenderer) {
    CapturedStdout quiet;  // the scenes' logs
    // The lattice holds the credits; the pattern scenes each have a registry of their own.
    MaterialRegistry latticeMaterials, patternMaterials, cloudMaterials;
    KasaScene lattice(latticeMaterials, 16.0f / 9.0f);
    PatternScene patterns(patternMaterials);
    OnCloudScene cloudPatterns(cloudMaterials);
    EXPECT_GT(latticeMaterials.size(), 55) << "a material for each of the 55 glyphs, and more";

    play(lattice, 27.7, 30.2);  // as the projecting scene drives it, then in demo time
    play(lattice, 53.3, 84.0);  // through the sweep, the shafts and the credits
    EXPECT_TRUE(lattice.update(84.0)) << "the cut to white ends it";
    play(patterns, 0, 27.7);
    for (int pattern = 1; pattern <= OnCloudScene::numPatterns; ++pattern) {
        cloudPatterns.choose(pattern);
        play(cloudPatterns, pattern, pattern + 1.0);
    }
}

}  // namespace
