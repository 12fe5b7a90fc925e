// The renderer's own frame: drawn with the samples asked for, resolved once a frame, and
// read back as the capture reads it. An edge drawn with 4 samples comes back with the
// resolved shades between its two colours; without multisampling it comes back hard.
#include <epoxy/gl.h>

#include <cstdint>
#include <set>
#include <vector>

#include "gl/GLMaterial.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "image/SkyFaces.h"
#include "object/SceneStore.h"
#include "renderer/Renderer.h"
#include "renderer/SceneView.h"
#include "renderer/SkyBox.h"
#include "support/CapturedStdout.h"
#include "support/RenderFixture.h"

namespace {

constexpr int width = 64, height = 36;  // 16:9, so that the band is the whole frame

class FrameTargetTest : public GLTest {
protected:
    // A white square of side 2 * `half` at (0, `y`), turned by `turn` radians, drawn on
    // black (or before `sky`) into the renderer's frame: the frame as the capture gets it,
    // rows bottom first.
    std::vector<uint8_t> capture(Renderer& renderer, float half, float y, float turn,
                                 SkyBox* sky = nullptr) {
        Object* square = store.object(makeQuad(half, -1, Vec4(1, 1, 1, 1), false, 0, y));
        square->materialId = renderer.materials().add(createColourMaterial(renderer.materials()));
        Node* root = store.node();
        root->children.push_back(store.node(nodeWith(square)));
        root->children[0]->rotation = Vec4(0, 0, turn, 0);
        SceneView view;
        view.root = root;
        view.sky = sky;
        view.clearColour = Vec4(0, 0, 0, 1);
        renderer.bindDefaultFramebuffer();
        renderer.render(renderer.computeRenderParams(view));
        renderer.frame().resolve();
        std::vector<uint8_t> rgba(4 * width * height);
        renderer.frame().read(rgba.data());
        keepPicture(readBack(width, height), "frame-target.png");
        return rgba;
    }
    // A square turned so that its edges cross pixels part-way.
    std::vector<uint8_t> captureTurnedSquare(Renderer& renderer, SkyBox* sky = nullptr) {
        return capture(renderer, 0.4f, 0, 0.3f, sky);
    }

    // The distinct grey levels of a frame; fails on a pixel that is not grey.
    std::set<int> greyLevels(const std::vector<uint8_t>& rgba) {
        std::set<int> levels;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            EXPECT_TRUE(rgba[i] == rgba[i + 1] && rgba[i] == rgba[i + 2]) << "pixel " << i / 4;
            levels.insert(rgba[i]);
        }
        return levels;
    }

    SceneStore store;
};

TEST_F(FrameTargetTest, WithoutMultisamplingAnEdgeIsHard) {
    Renderer renderer(width, height, 0);
    EXPECT_EQ(renderer.frame().samples, 0);
    EXPECT_EQ(greyLevels(captureTurnedSquare(renderer)), (std::set<int>{0, 255}));
}

TEST_F(FrameTargetTest, FourSamplesResolveIntoTheShadesBetween) {
    Renderer renderer(width, height, 4);
    EXPECT_EQ(renderer.frame().samples, 4);
    const std::set<int> levels = greyLevels(captureTurnedSquare(renderer));
    // A pixel covered by 1, 2 or 3 of its 4 samples resolves to a quarter, half or three
    // quarters of white: the three shades between black and white (and no other), each
    // within the rounding of one level.
    ASSERT_EQ(levels.size(), 5u) << "levels: " << ::testing::PrintToString(levels);
    const int expected[5] = {0, 64, 128, 191, 255};
    int i = 0;
    for (int level : levels) EXPECT_NEAR(level, expected[i++], 1);
}

TEST_F(FrameTargetTest, TheSkyFillsTheSamplesThatAnEdgeLeaves) {
    // A grey sky behind the square: an edge pixel resolves between grey and white. A sky
    // that missed the samples the square left uncovered would leave them black, and the
    // edge darker than the sky.
    SkyFaces faces;
    for (ImageData* face :
         {&faces.left, &faces.front, &faces.right, &faces.back, &faces.top, &faces.bottom}) {
        face->width = face->height = 1;
        face->channels = 4;
        face->pixels = {128, 128, 128, 255};
    }
    Renderer renderer(width, height, 4);
    SkyBox sky = createSkyBox(renderer.materials(), faces);
    const std::set<int> levels = greyLevels(captureTurnedSquare(renderer, &sky));
    EXPECT_GE(*levels.begin(), 127) << ::testing::PrintToString(levels);
    EXPECT_GT(levels.size(), 2u) << "no shades between the sky and the square";
}

TEST_F(FrameTargetTest, TheFrameComesBackBottomRowFirst) {
    // Only the upper half of the frame is lit: the capture's rows must start at the bottom,
    // as the encoder flips them.
    Renderer renderer(width, height, 4);
    const std::vector<uint8_t> rgba = capture(renderer, 2, 2.05f, 0);
    EXPECT_EQ(rgba[0], 0);                           // bottom left
    EXPECT_EQ(rgba[4 * width * (height - 1)], 255);  // top left
}

TEST_F(FrameTargetTest, ADriverThatOffersFewerSamplesGivesItsMostWithAWarning) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    if (most >= 8) GTEST_SKIP() << "this driver draws 8 samples";
    CapturedStdout captured;
    Renderer renderer(width, height, 8);
    EXPECT_EQ(renderer.frame().samples, most);
    EXPECT_NE(captured.text().find("WARN:  8 samples per pixel asked for"), std::string::npos);
}

}  // namespace
