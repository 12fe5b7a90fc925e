// The second scene played as the frame loop plays it, after the opening scene's flight,
// with frames read back at the moments its choreography singles out. The frames are kept
// in <build>/gl-test-output/projection-*.png.
#include <GL/glew.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "object/Light.h"
#include "object/Node.h"
#include "renderer/Renderer.h"
#include "scene/CloudScene.h"
#include "scene/KasaScene.h"
#include "scene/ProjectionScene.h"
#include "support/GLTestContext.h"

namespace {

constexpr int width = 256, height = 144;
constexpr double fps = 30;

// The share of pixels in the central half of the picture brighter than `level` (sum of
// red, green and blue).
double litShare(const Image& image, int level) {
    int lit = 0, all = 0;
    for (int y = height / 4; y < 3 * height / 4; ++y)
        for (int x = width / 4; x < 3 * width / 4; ++x) {
            const uint8_t* p = image.at(x, y);
            lit += p[0] + p[1] + p[2] > level;
            ++all;
        }
    return static_cast<double>(lit) / all;
}

// The share of pixels that two pictures both call bright or both call dark, each judged
// against its own mean brightness: the same shapes in the same places, whatever their
// colours.
double sameShapes(const Image& a, const Image& b) {
    auto brightness = [](const Image& image, int i) {
        const uint8_t* p = image.rgba.data() + 4 * i;
        return p[0] + p[1] + p[2];
    };
    const int n = a.width * a.height;
    double meanA = 0, meanB = 0;
    for (int i = 0; i < n; ++i) {
        meanA += brightness(a, i);
        meanB += brightness(b, i);
    }
    meanA /= n;
    meanB /= n;
    int same = 0;
    for (int i = 0; i < n; ++i) same += (brightness(a, i) > meanA) == (brightness(b, i) > meanB);
    return static_cast<double>(same) / n;
}

class ProjectionSceneTest : public GLTest {};

TEST_F(ProjectionSceneTest, CubesTakeTheCloudOverAndEndAsAScreenShowingTheLattice) {
    Renderer renderer(0, 0, width, height);
    testing::internal::CaptureStdout();
    CloudScene* cloud = new CloudScene(&renderer);
    KasaScene* kasa = new KasaScene(&renderer);
    ProjectionScene* scene = new ProjectionScene(&renderer, cloud, kasa);
    // The opening scene's flight: step 1 from 6.7 s, ended by 23.05 s.
    for (double t : {0.0, 6.7, 23.05, 23.07}) cloud->update(t);
    testing::internal::GetCapturedStdout();
    const int target = renderer.createFramebuffer(width, height, colourAndDepthAttachment(width, height));
    std::filesystem::create_directories(GL_TEST_OUTPUT_DIR);
    // The opening scene's last picture, to set beside the first frame of this one.
    renderer.bindFramebuffer(target);
    glClearColor(0, 0, 0, 1);
    renderer.render(renderer.computeRenderParams(cloud->view()));
    readBack(width, height).savePng(GL_TEST_OUTPUT_DIR + std::string("/projection-cloud-end.png"));

    const double shots[] = {0.0, 1.0, 3.0, 6.0, 10.0, 14.0, 17.0, 21.0, 25.0, 28.0, 29.2, 30.3};
    size_t shot = 0;
    std::string log;
    bool finished = false;
    Image last;
    double t = 0;
    for (int frame = 0; !finished; ++frame) {
        t = frame / fps;
        ASSERT_LT(t, 31.0) << "the scene never finished";
        testing::internal::CaptureStdout();
        finished = scene->update(23.05 + t);
        log += testing::internal::GetCapturedStdout();
        const double next = shot < std::size(shots) ? shots[shot] : 1e9;
        if (t + 1e-9 < next && !finished) continue;

        renderer.bindFramebuffer(target);
        renderer.render(renderer.computeRenderParams(scene->view()));
        Image image = readBack(width, height);
        char name[64];
        std::snprintf(name, sizeof name, "/projection-%05.2f.png", t);
        image.savePng(GL_TEST_OUTPUT_DIR + std::string(name));

        if (shot == 1) {
            // Cubes where the clouds were, lit by the chessboard.
            EXPECT_GT(litShare(image, 60), 0.01);
        } else if (shot == 4) {
            // The front wall in front of the camera carries the honeycomb picture.
            EXPECT_GT(litShare(image, 30), 0.3);
        } else if (finished) {
            // The screen wall fills the view with the lattice scene's picture.
            EXPECT_GT(litShare(image, 30), 0.9);
            last = image;
        }
        ++shot;
    }

    // The frame loop cuts to the lattice scene itself on the next frame: its first frames
    // show the same lattice in the same place as the screen's last. The colours differ
    // (the lattice's beat colours catch up with the loop's clock, and the projector shows
    // the picture at 0.6), so only the shapes are compared.
    renderer.bindDefaultFramebuffer();
    kasa->frame(23.05 + t + 1 / fps, nullptr);
    renderer.bindFramebuffer(target);
    renderer.render(renderer.computeRenderParams(kasa->view()));
    const Image lattice = readBack(width, height);
    lattice.savePng(GL_TEST_OUTPUT_DIR + std::string("/projection-then-lattice.png"));
    // Seams and the filtering of the projected picture judge under 1 % of the pixels
    // differently; a grid of darkened cube edges over the picture, 4 %; the front wall
    // standing in front of the screen, nearly half.
    EXPECT_GT(sameShapes(last, lattice), 0.98);

    for (const char* step : {"Scene step 1 @ 15.3", "Scene step 2 @ 27.7", "Scene step 3 @ 28.2",
                             "Scene step 4 @ 30.2"})
        EXPECT_NE(log.find(step), std::string::npos) << step << " in\n" << log;
    // The generated cloud leaves enough cubes in view for the flights and the screen.
    EXPECT_GE(scene->cubeGroup->children.size(), 286u);
    EXPECT_EQ(log.find("WARN"), std::string::npos) << log;
    std::printf("%zu cubes in view\n", scene->cubeGroup->children.size());
    EXPECT_EQ(scene->cubes.flights.size(), 72u);
    EXPECT_EQ(scene->keyLightNode->light->colour.x, 0.0f);
    EXPECT_EQ(scene->projectorNode->position.z, 2.65f);
    std::printf("Frames: %s/projection-*.png\n", GL_TEST_OUTPUT_DIR);
}

}  // namespace

namespace {

// Started at this scene, the opening scene was never updated: the cubes are taken from
// where its constructor left the camera and the field. At five frames per second many
// settle windows are skipped; the scene must still play to its end.
TEST_F(ProjectionSceneTest, PlaysFromTheOpeningScenesFirstPoseAtALowFrameRate) {
    Renderer renderer(0, 0, width, height);
    testing::internal::CaptureStdout();
    CloudScene* cloud = new CloudScene(&renderer);
    KasaScene* kasa = new KasaScene(&renderer);
    ProjectionScene* scene = new ProjectionScene(&renderer, cloud, kasa);
    bool finished = false;
    double t = 0;
    for (; !finished && t < 31; t += 0.2) finished = scene->update(t);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(finished);
    const size_t cubes = scene->cubeGroup->children.size();
    std::printf("%zu cubes in view of the first pose\n", cubes);
    if (cubes < 286) {
        EXPECT_NE(log.find("WARN:  Only"), std::string::npos);
    }
    EXPECT_LE(scene->cubes.flights.size(), 72u);
}

}  // namespace
