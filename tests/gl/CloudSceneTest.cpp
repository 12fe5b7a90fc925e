// The opening scene played at chosen times against the real driver, each frame drawn as
// the demo draws it, into a target that stands for the window. With VELKARO_TEST_PICTURES=1
// the frames it renders are kept in <build>/gl-test-output/opening-<time>.png to look at
// after changing the scene or its shaders.
#include <GL/glew.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "demo/Demo.h"
#include "object/Node.h"
#include "object/Object.h"
#include "renderer/SkyBox.h"
#include "scene/CloudScene.h"
#include "scene/OnCloudScene.h"
#include "scene/oncloud/PlainOldCubePattern.h"
#include "support/CapturedStdout.h"
#include "support/GLTestContext.h"
#include "renderer/Renderer.h"

namespace {

constexpr int width = 320, height = 180;

double meanBrightness(const Image& image) {
    double sum = 0;
    for (int i = 0; i < image.width * image.height; ++i)
        sum += image.rgba[4 * i] + image.rgba[4 * i + 1] + image.rgba[4 * i + 2];
    return sum / (3.0 * image.width * image.height);
}

// The share of pixels darker than 64 in every channel.
double darkShare(const Image& image) {
    int dark = 0;
    for (int i = 0; i < image.width * image.height; ++i)
        if (image.rgba[4 * i] < 64 && image.rgba[4 * i + 1] < 64 && image.rgba[4 * i + 2] < 64) ++dark;
    return static_cast<double>(dark) / (image.width * image.height);
}

class CloudSceneTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        renderer = new Renderer(0, 0, width, height, createOffscreenTarget(width, height).framebuffer);
        log = std::make_unique<CapturedStdout>();
        scene = new CloudScene(renderer);
    }

    // One frame as the demo draws it, into the test's stand-in for the window.
    bool frame(double t, Image* picture = nullptr) {
        const bool finished = Demo::drawFrame(renderer, scene, t);
        if (picture != nullptr) {
            *picture = readBack(width, height);
            char name[64];
            std::snprintf(name, sizeof name, "opening-%05.2f.png", t);
            keepPicture(*picture, name);
        }
        return finished;
    }

    Image patternTexture() {
        renderer->bindFramebuffer(scene->projectorFramebuffer);
        Image image = readBack(width, height);
        renderer->bindFramebuffer(0);
        return image;
    }

    Renderer* renderer = nullptr;
    std::unique_ptr<CapturedStdout> log;  // from the scene's construction on
    CloudScene* scene = nullptr;
};

TEST_F(CloudSceneTest, PlaysTheOpeningAsTimed) {
    Image still, later, picture;

    // The card fills the picture and nothing moves in front of it.
    EXPECT_FALSE(frame(1.0, &still));
    EXPECT_EQ(scene->currentStep, 0);
    EXPECT_EQ(scene->sceneView.sky->brightness, 2.0f);

    // The first shiver, then the diagonal wipe rendered into the projector's texture:
    // plain white at its first frame, black where the bars have grown at its end.
    EXPECT_FALSE(frame(1.5));
    EXPECT_NE(scene->firstCloud()->positions, scene->cloudPositions);
    EXPECT_FALSE(frame(1.9021));
    EXPECT_EQ(scene->firstCloud()->positions, scene->cloudPositions);
    EXPECT_EQ(scene->projectorNode->light, scene->projectorLight);
    EXPECT_EQ(scene->sunNode->light, nullptr);
    Image pattern = patternTexture();
    EXPECT_GT(meanBrightness(pattern), 250);
    EXPECT_FALSE(frame(2.419));
    pattern = patternTexture();
    EXPECT_GT(darkShare(pattern), 0.9);

    // The tumbling cube, shown twice: the second time it goes on from its own clock.
    EXPECT_FALSE(frame(4.0));
    EXPECT_EQ(scene->sunNode->light, nullptr);
    EXPECT_FALSE(frame(5.0));
    EXPECT_EQ(scene->sunNode->light, scene->sunLight);
    EXPECT_EQ(scene->projectorNode->light, nullptr);
    EXPECT_FALSE(frame(5.8));
    auto* cube = static_cast<PlainOldCubePattern*>(scene->onCloudScene->patterns[3]);
    EXPECT_DOUBLE_EQ(cube->startTime, 4.0);
    EXPECT_FLOAT_EQ(cube->cube->rotation.x, 1.8f);

    EXPECT_FALSE(frame(6.5, &later));
    EXPECT_EQ(std::memcmp(still.rgba.data(), later.rgba.data(), still.rgba.size()), 0)
        << "the picture card should fill a still picture until the flight starts";

    // The flight: step 1 from the first frame after 6.682.
    EXPECT_FALSE(frame(6.69));
    EXPECT_EQ(scene->currentStep, 1);
    EXPECT_EQ(scene->savedSkyBrightness, 2.0f);
    EXPECT_FALSE(frame(12.0, &picture));
    EXPECT_FALSE(frame(17.5, &picture));
    EXPECT_FALSE(frame(21.0, &picture));
    const double beforeFade = meanBrightness(picture);
    EXPECT_EQ(scene->sceneView.sky->brightness, 2.0f);
    EXPECT_FALSE(frame(21.5, &picture));
    EXPECT_NEAR(scene->sceneView.sky->brightness, 2.0 - (21.5 - 21.028), 1e-4);
    EXPECT_FALSE(frame(22.9, &picture));
    EXPECT_LT(meanBrightness(picture), beforeFade);

    // The hand-over: the flight runs out just after 23.028 + 0.008 s late start.
    EXPECT_FALSE(frame(23.03));
    EXPECT_TRUE(frame(23.05, &picture));
    EXPECT_EQ(scene->currentStep, 2);
    EXPECT_LT(scene->sceneView.sky->brightness, 0);  // the fade is not clamped
    const std::string text = log->text();
    EXPECT_NE(text.find("INFO:  Loaded clear sky cube map: "), std::string::npos);
    EXPECT_NE(text.find("Scene step 1 @ 6.690000"), std::string::npos);
    EXPECT_NE(text.find("Scene step 2 @ 23.050000"), std::string::npos);
}

}  // namespace
