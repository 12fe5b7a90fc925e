/*
 * Checks the bridge's material and the whole bridge scene against the real driver, with each test
 * run once per quality setting. BridgePoint draws a single point with the bridge material and
 * measures the shape it becomes: its extent, its centre, its turn under the twist angle and its
 * tint with and without a light. BridgeScene builds the full scene and samples frames from the
 * first white frame to the fade. Coverage, bridgePixels and allWhite turn each rendered image into
 * the numbers the assertions compare.
 */
#include <epoxy/gl.h>

#include <cmath>
#include <string>

#include "gl/GLMaterial.h"
#include "gl/MaterialRegistry.h"
#include "matrix/Random.h"
#include "object/Light.h"
#include "object/Node.h"
#include "object/Object.h"
#include "renderer/Renderer.h"
#include "scene/GeomShaderTestScene.h"
#include "support/GLTestContext.h"
#include "support/RenderFixture.h"

namespace {

// The lit extent and brightness of what a frame shows over black.
struct Coverage {
    int pixels = 0;
    // The extremes start out of range so that the first lit pixel sets all four; a frame with no
    // lit pixel gives a negative width() and height().
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    long red = 0, green = 0, blue = 0;

    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
};

Coverage coverage(const Image& image) {
    Coverage c;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.at(x, y);
            // A pixel whose channels sum to less than 30 counts as black background: (10, 10, 9)
            // sums to 29 and is skipped.
            if (p[0] + p[1] + p[2] < 30) continue;
            ++c.pixels;
            c.left = std::min(c.left, x);
            c.right = std::max(c.right, x);
            c.bottom = std::min(c.bottom, y);
            c.top = std::max(c.top, y);
            c.red += p[0];
            c.green += p[1];
            c.blue += p[2];
        }
    return c;
}

// Pixels in the bridge's orange: strong red, some green, little blue.
int bridgePixels(const Image& image) {
    int n = 0;
    for (int i = 0; i < image.width * image.height; ++i) {
        const uint8_t* p = image.rgba.data() + 4 * i;
        // (220, 140, 40) counts: 220 > 180, 220 - 140 = 80 > 50 and 40 < 90. A yellowish (220,
        // 200, 40) fails the difference test with 20.
        if (p[0] > 180 && p[0] - p[1] > 50 && p[2] < 90) ++n;
    }
    return n;
}

bool allWhite(const Image& image) {
    for (int i = 0; i < image.width * image.height; ++i) {
        const uint8_t* p = image.rgba.data() + 4 * i;
        // Allowing down to 250 leaves room for rounding below full white, but a single channel
        // under it anywhere fails the whole frame.
        if (p[0] < 250 || p[1] < 250 || p[2] < 250) return false;
    }
    return true;
}

class BridgeTest : public RenderFixture, public testing::WithParamInterface<bool> {
protected:
    explicit BridgeTest(int width = 160, int height = 90) : RenderFixture(width, height) {}

    // The suite's bool parameter: true builds the low-quality material, false the high one,
    // matching the "Low" and "High" test names.
    bool lowQuality() const { return GetParam(); }
};

// --- one point through the geometry stage ----------------------------------------------

class BridgePoint : public BridgeTest {
protected:
    // The square frame puts the point's expected centre at (48, 48) on both axes.
    BridgePoint() : BridgeTest(96, 96) {}

    void SetUp() override {
        BridgeTest::SetUp();
        point.setVertex(0, Vec4(0, 0, -0.15f, 1));
        // (255, 79, 0) in bytes passes every bridgePixels test: red 255 > 180, red minus green 176
        // > 50, blue 0 < 90.
        point.setAllColours(Vec4(1, 0.30980393f, 0, 0));
        point.materialId =
            renderer->materials().add(createBridgeMaterial(renderer->materials(), lowQuality()));
        root.children.push_back(&pointNode);
        pointNode.object = &point;
        lightNode.light = &light;  // shines along -z, onto the faces that look at the camera
        view.root = &root;
    }

    // The twist of the even points; the point is point 0.
    void setAngle(float angle) { point.parameters.x = angle; }
    void setLit(bool lit) {
        // Cutting back to the point's node drops any light added by an earlier call, so repeated
        // calls never stack lights. This depends on pointNode being child 0.
        root.children.resize(1);
        if (lit) root.children.push_back(&lightNode);
    }

    Object point = Object(1, 0);
    Node root, pointNode, lightNode;
    Light light;
    SceneView view;
};

TEST_P(BridgePoint, BecomesASmallUprightShapeThatTheTwistAngleTurns) {
    setLit(true);
    const Coverage rest = coverage(render(view));
    // This is an assert so that an empty frame, with its negative extent, never reaches the shape
    // checks.
    ASSERT_GT(rest.pixels, 20);
    EXPECT_LT(rest.width(), width / 3);
    EXPECT_GT(rest.height(), rest.width() + 3) << "taller than wide at rest";
    // Centred on the point, within a pixel of rasterisation either way on each edge.
    EXPECT_NEAR((rest.left + rest.right) / 2.0, width / 2.0, 2);
    EXPECT_NEAR((rest.bottom + rest.top) / 2.0, height / 2.0, 2);

    setAngle(static_cast<float>(M_PI / 2));
    const Coverage turned = coverage(render(view));
    EXPECT_GT(turned.width(), turned.height() + 3) << "a quarter turn lays it on its side";
    setAngle(static_cast<float>(2 * M_PI));
    // A full turn is back upright: the same extent, but computed through sin and cos of 2 pi,
    // which can move an edge across a pixel centre.
    const Coverage full = coverage(render(view));
    EXPECT_NEAR(full.width(), rest.width(), 1);
    EXPECT_NEAR(full.height(), rest.height(), 1);
}

TEST_P(BridgePoint, IsTintedByThePointColourAndLitByTheSceneLight) {
    setLit(false);
    const Coverage glowing = coverage(render(view));
    setLit(true);
    const Coverage lit = coverage(render(view));
    ASSERT_GT(glowing.pixels, 0);
    // With the light on, the summed brightness must be more than 1.5 times the unlit sum.
    EXPECT_GT(lit.red + lit.green + lit.blue, (glowing.red + glowing.green + glowing.blue) * 3 / 2);
    EXPECT_GT(lit.red, lit.green) << "orange";
    EXPECT_GT(lit.green, lit.blue) << "orange";

    // Only the point's colour changes and the material stays the same, so the green has to come
    // through from the vertex colour.
    point.setAllColours(Vec4(0, 1, 0, 0));
    const Coverage green = coverage(render(view));
    EXPECT_GT(green.green, 2 * green.red);
    EXPECT_GT(green.green, 2 * green.blue);
}

// Runs every BridgePoint test twice, named by quality.
INSTANTIATE_TEST_SUITE_P(Quality, BridgePoint, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Low" : "High");
                         });

// --- the whole scene ------------------------------------------------------------------

constexpr double demoStart = 83.95;  // the scene's first frame, in demo time

class BridgeScene : public BridgeTest {};

TEST_P(BridgeScene, PlaysFromTheWhiteVeilToTheFadeToWhite) {
    Random random;
    GeomShaderTestScene scene(renderer->materials(), lowQuality(), &random);
    const SceneView view = scene.view();
    // The checks below expect the strip at child 1, the bridge at child 2 and the light at child
    // 3.
    ASSERT_EQ(view.root->children.size(), 4u);
    EXPECT_EQ(view.root->children[2], &scene.bridge);
    const Object* cloud = scene.bridge.object;
    EXPECT_GT(cloud->numVertices, 1000);
    EXPECT_EQ(renderer->materials().get(cloud->materialId)->drawMode, GL_POINTS);
    EXPECT_FALSE(view.root->children[1]->object->opaque) << "the strip is additive";
    ASSERT_NE(view.root->children[3]->light, nullptr);

    // false means the scene is still playing; only the update at 61.7 s returns true.
    EXPECT_FALSE(scene.frame(demoStart, nullptr));
    EXPECT_TRUE(allWhite(render(scene.view()))) << "the veil at the first frame";

    // The bridge glows against sky and ground once the veil has cleared, and again after
    // the white flash of the cut.
    for (double t : {3.0, 12.0, 25.0, 38.0, 43.5, 50.0}) {
        EXPECT_FALSE(scene.update(demoStart + t));
        const Image frame = render(scene.view());
        if (t == 43.5) {
            EXPECT_TRUE(allWhite(frame)) << "the flash at the cut";
            continue;
        }
        // At 160 by 90 (14400 pixels), the orange count must lie strictly between 288 and 12960.
        EXPECT_GT(bridgePixels(frame), width * height / 50) << "t = " << t;
        EXPECT_LT(bridgePixels(frame), width * height * 9 / 10) << "t = " << t;
    }

    // At 59.6 s the scene is still running, and by 61.5 s the fade has reached full white.
    EXPECT_FALSE(scene.update(demoStart + 59.6));
    EXPECT_FALSE(scene.update(demoStart + 61.5));
    EXPECT_TRUE(allWhite(render(scene.view()))) << "faded to white";
    EXPECT_TRUE(scene.update(demoStart + 61.7));
}

INSTANTIATE_TEST_SUITE_P(Quality, BridgeScene, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Low" : "High");
                         });

}  // namespace
