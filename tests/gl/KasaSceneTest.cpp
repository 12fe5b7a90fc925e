#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "object/Node.h"
#include "object/Object.h"
#include "renderer/Renderer.h"
#include "scene/KasaScene.h"
#include "scene/lattice/Lattice.h"
#include "support/CapturedStdout.h"
#include "support/GLTestContext.h"
#include "support/RenderFixture.h"
#include "util/DemoClock.h"

namespace {

constexpr double frameTime = DemoClock::framePeriod;
// The projecting scene drives the lattice with its own clock first, then the frame loop
// with demo time.
constexpr double projectedFrom = 27.7, projectedTo = 30.2, demoFrom = 53.3;

class KasaSceneTest : public RenderFixture {
protected:
    KasaSceneTest() : RenderFixture(640, 360) {}

    void SetUp() override {
        RenderFixture::SetUp();
        scene = quietly(
            [&] { return std::make_unique<KasaScene>(renderer->materials(), renderer->aspect()); });
    }

    // Updates the scene at 60 frames per second over [from, to); true once it finished.
    bool play(double from, double to) {
        for (double t = from; t < to; t += frameTime) {
            const bool done = quietly([&] { return scene->update(t); });
            if (done) return true;
            const Object* rays = scene->shafts();
            if (rays->numVertices > 0) {
                EXPECT_EQ(rays->numVertices, 1 + 2 * rays->numTriangles);
            }
            maxShafts = std::max<int>(maxShafts, rays->numTriangles);
        }
        return false;
    }

    Image render() { return RenderFixture::render(scene->view()); }

    // The share of the pixels whose red, green and blue all lie within the rounding of
    // `grey`: the background is a cleared colour, which only the 8-bit framebuffer rounds
    // (0.15 becomes 38), and nothing is drawn over the pixels counted.
    static double share(const Image& image, int grey) {
        int count = 0;
        for (int i = 0; i < image.width * image.height; ++i) {
            const uint8_t* p = image.rgba.data() + 4 * i;
            count += std::abs(p[0] - grey) <= levelRounding &&
                     std::abs(p[1] - grey) <= levelRounding &&
                     std::abs(p[2] - grey) <= levelRounding;
        }
        return static_cast<double>(count) / (image.width * image.height);
    }

    // Shapes swept plain: lit lavender, without the picture's texture.
    int plainShapes() const {
        int count = 0;
        for (const Node* n : scene->shapeGroup()->children) count += n->object->texCoords.empty();
        return count;
    }

    // The depth the shapes are scaled to.
    float depthScale() const { return scene->shapeGroup()->orientation[10]; }

    std::unique_ptr<KasaScene> scene;
    const Lattice lattice;  // the shapes' rest places
    int maxShafts = 0;
};

TEST_F(KasaSceneTest, PlaysFromTheProjectedClockThroughDemoTimeToTheCutToWhite) {
    // Projected: flat, beat-coloured shapes at their rest places on a grey background.
    EXPECT_FALSE(play(projectedFrom, projectedTo));
    EXPECT_EQ(scene->currentStep, 0);
    EXPECT_EQ(depthScale(), 0.01f);
    EXPECT_EQ(scene->view().camera.position.z, 5);
    EXPECT_EQ(scene->shapeGroup()->children[7]->position.x, lattice.points[7].x);
    ASSERT_NE(scene->view().projection, nullptr);
    EXPECT_GT(share(render(), 38), 0.1);

    // The jump to demo time: the beat clock catches up one beat per frame.
    EXPECT_FALSE(play(demoFrom, demoFrom + 12 * frameTime - 0.001));
    EXPECT_FALSE(play(53.5, 53.75));
    EXPECT_EQ(scene->currentStep, 0);

    // The camera pulls back, then the shapes swell into depth as the background goes black.
    EXPECT_FALSE(play(53.75, 54.5));
    EXPECT_EQ(scene->currentStep, 2);
    EXPECT_EQ(scene->view().camera.position.z, 22);
    EXPECT_FALSE(play(54.5, 56.5));
    EXPECT_EQ(scene->currentStep, 4);
    EXPECT_EQ(depthScale(), 1);
    EXPECT_EQ(scene->view().clearColour.x, 0);
    // The black background shows between the swollen shapes.
    EXPECT_GT(share(render(), 0), 0.1);
    EXPECT_EQ(plainShapes(), 0);

    // The sweep turns every shape plain and the wave reaches full strength.
    EXPECT_FALSE(play(56.5, 57.9));
    EXPECT_EQ(scene->currentStep, 5);
    EXPECT_GT(plainShapes(), 0);
    EXPECT_LT(plainShapes(), KasaScene::numShapes);
    EXPECT_FALSE(play(57.9, 59.2));
    EXPECT_EQ(scene->currentStep, 6);
    EXPECT_EQ(plainShapes(), KasaScene::numShapes);
    EXPECT_EQ(scene->waveStrength(), 1);
    EXPECT_NE(scene->shapeGroup()->children[7]->position.x, lattice.points[7].x);

    // Shafts from the moving source, then the credits in front of the camera.
    EXPECT_FALSE(play(59.2, 70));
    EXPECT_EQ(scene->currentStep, 7);
    // The credits' node joins the scene's tree last.
    const Node* credits = scene->view().root->children.back();
    EXPECT_EQ(credits->position.z, 21);
    EXPECT_FALSE(credits->children.empty());
    EXPECT_GT(maxShafts, 0);

    // The last frame of step 7, one frame of step 8 that turns white, and the end.
    EXPECT_FALSE(play(70, 83.922));
    EXPECT_EQ(scene->view().overlay, nullptr);
    EXPECT_FALSE(quietly([&] { return scene->update(83.925); }));
    EXPECT_EQ(scene->currentStep, 8);
    EXPECT_TRUE(quietly([&] { return scene->update(83.94); }));
    EXPECT_EQ(scene->currentStep, 9);
    EXPECT_EQ(share(render(), 255), 1.0);
    EXPECT_LE(maxShafts, 255);
}

}  // namespace
