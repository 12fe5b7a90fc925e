// The opening scene played at chosen times against the real driver, each frame drawn as
// the demo draws it, into the renderer's own frame. With VELKARO_TEST_PICTURES=1
// the frames it renders are kept in <build>/gl-test-output/opening-<time>.png to look at
// after changing the scene or its shaders.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "matrix/Random.h"
#include "object/Node.h"
#include "object/Object.h"
#include "renderer/Renderer.h"
#include "renderer/SkyBox.h"
#include "scene/CloudScene.h"
#include "scene/OnCloudScene.h"
#include "scene/oncloud/PlainOldCubePattern.h"
#include "support/CapturedStdout.h"
#include "support/GLTestContext.h"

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
        if (image.rgba[4 * i] < 64 && image.rgba[4 * i + 1] < 64 && image.rgba[4 * i + 2] < 64)
            ++dark;
    return static_cast<double>(dark) / (image.width * image.height);
}

// The node of `root`'s tree that draws `object`.
Node* nodeOf(Node* root, const Object* object) {
    if (root->object == object) return root;
    for (Node* child : root->children)
        if (Node* found = nodeOf(child, object)) return found;
    return nullptr;
}

class CloudSceneTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        renderer = std::make_unique<Renderer>(width, height, 0);
        log = std::make_unique<CapturedStdout>();
        scene = std::make_unique<CloudScene>(renderer.get(), &random);
    }

    // One frame as the demo draws it, into the renderer's frame.
    bool frame(double t, Image* picture = nullptr) {
        const bool finished = Demo::drawFrame(renderer.get(), scene.get(), t);
        if (picture != nullptr) {
            *picture = readBack(width, height);
            char name[64];
            std::snprintf(name, sizeof name, "opening-%05.2f.png", t);
            keepPicture(*picture, name);
        }
        return finished;
    }

    Image patternTexture() {
        renderer->bindFramebuffer(scene->projectorTarget());
        Image image = readBack(width, height);
        renderer->bindFramebuffer(0);
        return image;
    }

    // The one light the renderer collects from the scene: the projector's carries the
    // pattern's picture, the sun's none.
    bool projectorShines() {
        const RenderParams params = renderer->computeRenderParams(scene->view());
        EXPECT_EQ(1, params.numLights);
        return params.lights[0].projTexture != 0;
    }

    Random random;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<CapturedStdout> log;  // from the scene's construction on
    std::unique_ptr<CloudScene> scene;
};

TEST_F(CloudSceneTest, PlaysTheOpeningAsTimed) {
    Image still, later, picture;

    // The card fills the picture and nothing moves in front of it.
    EXPECT_FALSE(frame(1.0, &still));
    EXPECT_EQ(scene->currentStep, 0);
    EXPECT_EQ(scene->view().skyBrightness, 2.0f);
    const std::vector<float> restingField = scene->firstCloud().positions;

    // The first shiver, then the diagonal wipe rendered into the projector's texture:
    // plain white at its first frame, black where the bars have grown at its end.
    EXPECT_FALSE(frame(1.5));
    EXPECT_EQ(scene->firstCloud().parameters.y, 1);
    EXPECT_FALSE(frame(1.9021));
    EXPECT_EQ(scene->firstCloud().parameters.y, 0);
    EXPECT_EQ(scene->firstCloud().positions, restingField) << "the program shivers, not the CPU";
    EXPECT_TRUE(projectorShines());
    Image pattern = patternTexture();
    EXPECT_GT(meanBrightness(pattern), 250);
    EXPECT_FALSE(frame(2.419));
    pattern = patternTexture();
    EXPECT_GT(darkShare(pattern), 0.9);

    // The tumbling cube, shown twice: the second time it goes on from its own clock. Its
    // light shines along its direction, so a good part of the cube is lit.
    EXPECT_FALSE(frame(4.0));
    EXPECT_TRUE(projectorShines());
    EXPECT_GT(1 - darkShare(patternTexture()), 0.08);
    EXPECT_FALSE(frame(5.0));
    EXPECT_FALSE(projectorShines());
    EXPECT_FALSE(frame(5.8));
    auto* cube = static_cast<oncloud::PlainOldCubePattern*>(scene->patterns()->pattern(3));
    EXPECT_FLOAT_EQ(cube->cube.rotation.x, 1.8f);

    // The card stands still until the flight starts; the clouds drift behind its clear
    // parts, so only its opaque title band is compared.
    EXPECT_FALSE(frame(6.5, &later));
    for (int y = height * 45 / 100; y < height * 55 / 100; ++y)
        ASSERT_EQ(std::memcmp(still.at(width * 3 / 10, y), later.at(width * 3 / 10, y),
                              4 * width * 2 / 5),
                  0)
            << "the picture card should stand still until the flight starts";

    // The flight: step 1 from the first frame after 6.682.
    EXPECT_FALSE(frame(6.69));
    EXPECT_EQ(scene->currentStep, 1);
    EXPECT_EQ(scene->view().skyBrightness, 2.0f);
    EXPECT_FALSE(frame(12.0, &picture));
    EXPECT_FALSE(frame(17.5, &picture));
    EXPECT_FALSE(frame(21.0, &picture));
    const double beforeFade = meanBrightness(picture);
    EXPECT_EQ(scene->view().skyBrightness, 2.0f);
    EXPECT_FALSE(frame(21.5, &picture));
    EXPECT_NEAR(scene->view().skyBrightness, 2.0 - (21.5 - 21.028), 1e-4);
    EXPECT_FALSE(frame(22.9, &picture));
    EXPECT_LT(meanBrightness(picture), beforeFade);

    // The hand-over: the flight runs out just after 23.028 + 0.008 s late start.
    EXPECT_FALSE(frame(23.03));
    EXPECT_TRUE(frame(23.05, &picture));
    EXPECT_EQ(scene->currentStep, 2);
    EXPECT_LT(scene->view().skyBrightness, 0);  // the fade is not clamped
    const std::string text = log->text();
    EXPECT_NE(text.find("INFO:  Loaded clear sky cube map: "), std::string::npos);
    EXPECT_NE(text.find("Scene step 1 @ 6.690000"), std::string::npos);
    EXPECT_NE(text.find("Scene step 2 @ 23.050000"), std::string::npos);
}

// The particles' program makes the shiver's draws itself: its picture must be the one of
// the positions raised on the CPU, draw by draw in vertex order, to the last bit.
TEST_F(CloudSceneTest, ShiverOnTheGpuDrawsWhatTheCpuWould) {
    Random drawn = random;
    Image gpu, cpu, still;
    frame(1.5, &gpu);

    Object& cloud = *nodeOf(scene->view().root, &scene->firstCloud())->object;
    const Object rest = cloud;
    cloud.parameters.y = 0;
    auto draw = [&](Image* picture) {
        cloud.changed(MeshArray::positions);
        renderer->bindDefaultFramebuffer();
        renderer->render(renderer->computeRenderParams(scene->view()));
        *picture = readBack(width, height);
    };
    for (int i = 0; i < cloud.numVertices; ++i) cloud.positions[4 * i + 1] += drawn.unit();
    draw(&cpu);
    cloud.positions = rest.positions;
    draw(&still);
    cloud = rest;
    log->text();

    EXPECT_EQ(random.state(), drawn.state()) << "one draw a vertex";
    EXPECT_EQ(gpu.rgba, cpu.rgba);
    EXPECT_NE(gpu.rgba, still.rgba) << "the shiver does not show";
}

// Everything timed to the music on field 1 before the flight reaches the card at about
// 12 s happens behind the card; its clear parts must show it. Each event's frame inside
// its window is set against the last frame before it, in the region where field 1 shows:
// the pixels that change when field 1 is left out of that earlier frame.
TEST_F(CloudSceneTest, FieldOneEventsShowThroughTheCard) {
    struct Event {
        const char* name;
        double before, inside;
    };
    const Event events[] = {
        {"shiver", 1.40, 1.60},       {"pattern 1", 1.85, 2.20},
        {"flash", 2.80, 3.00},        {"second shiver", 3.30, 3.50},
        {"pattern 3", 3.80, 4.40},    {"pattern 3 again", 5.70, 6.00},
        {"second flash", 6.65, 6.80}, {"flash series", 7.60, 8.00},
        {"pattern 2", 11.40, 11.60},  {"pattern 2 late", 11.40, 11.90},
    };
    // Played at 60 frames a second; pictures are kept by frame number.
    auto frameOf = [](double t) { return std::lround(t * 60); };
    std::map<long, Image> frames, withoutField;
    for (const Event& e : events) frames[frameOf(e.before)] = frames[frameOf(e.inside)] = Image();
    Node* field = nodeOf(scene->view().root, &scene->firstCloud());
    for (long k = 0; k <= frames.rbegin()->first; ++k) {
        if (frames.count(k) == 0) {
            renderer->bindDefaultFramebuffer();
            scene->frame(k / 60.0, nullptr);
            continue;
        }
        frame(k / 60.0);
        frames[k] = readBack(width, height);
        Object* cloud = field->object;
        field->object = nullptr;
        renderer->render(renderer->computeRenderParams(scene->view()));
        field->object = cloud;
        withoutField[k] = readBack(width, height);
    }
    log->text();

    auto difference = [](const Image& a, const Image& b, int i) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(a.rgba[4 * i + c] - b.rgba[4 * i + c]);
        return d / 3.0;
    };
    for (const Event& e : events) {
        SCOPED_TRACE(e.name);
        const Image& before = frames[frameOf(e.before)];
        const Image& inside = frames[frameOf(e.inside)];
        const Image& hidden = withoutField[frameOf(e.before)];
        // Field 1's region: where leaving the field out changes the picture by more than
        // 8 levels.
        int region = 0;
        double change = 0;
        for (int i = 0; i < width * height; ++i) {
            if (difference(before, hidden, i) <= 8) continue;
            ++region;
            change += difference(inside, before, i);
        }
        // Field 1 covers 2.5 to 5 % of the picture through the card; the quietest event,
        // the first shiver, changes that region by about 19 levels on average, the
        // patterns by 50 to 80.
        EXPECT_GT(region, width * height / 100) << "field 1 hidden behind the card";
        EXPECT_GT(change / std::max(region, 1), 10.0) << "the event does not show";
    }
}

}  // namespace
