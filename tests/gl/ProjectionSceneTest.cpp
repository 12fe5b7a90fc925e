// The second scene played as the demo plays it, after the opening scene's flight, with
// frames drawn at the moments its choreography singles out. With VELKARO_TEST_PICTURES=1
// the frames are kept in <build>/gl-test-output/projection-*.png.
#include <cstdio>
#include <memory>
#include <string>

#include "demo/Demo.h"
#include "matrix/Random.h"
#include "object/Light.h"
#include "object/Node.h"
#include "renderer/Renderer.h"
#include "scene/CloudScene.h"
#include "scene/Cues.h"
#include "scene/KasaScene.h"
#include "scene/ProjectionScene.h"
#include "support/CapturedStdout.h"
#include "support/DemoFrames.h"

namespace {

constexpr int width = 256, height = 144;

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
    CapturedStdout captured;
    DemoFrames frames(width, height);
    std::string log = captured.text();
    auto* scene = static_cast<ProjectionScene*>(frames.demo->scene(1));

    // The opening's last frame is at 23.033 s; this scene's clock starts on the next.
    const double start = Cues::secondSceneStart;
    const double shots[] = {0.0, 1.0, 3.0, 6.0, 10.0, 14.0, 17.0, 21.0, 25.0, 28.0, 29.2, 30.25};
    Image last;
    for (size_t shot = 0; shot < std::size(shots); ++shot) {
        const double t = shots[shot];
        log += captureStdout([&] { frames.draw(start + t); });
        Image image = readBack(width, height);
        char name[64];
        std::snprintf(name, sizeof name, "projection-%05.2f.png", t);
        keepPicture(image, name);

        if (shot == 1) {
            // Cubes where the clouds were, lit by the chessboard.
            EXPECT_GT(litShare(image, 60), 0.01);
        } else if (shot == 4) {
            // The front wall in front of the camera carries the honeycomb picture.
            EXPECT_GT(litShare(image, 30), 0.3);
        } else if (shot + 1 == std::size(shots)) {
            // The last frame: the screen wall fills the view with the lattice's picture.
            EXPECT_EQ(frames.demo->currentIndex(), 2) << "the scene should have ended";
            EXPECT_GT(litShare(image, 30), 0.9);
            last = image;
        }
    }

    // The frame loop cuts to the lattice scene itself on the next frame: its first frames
    // show the same lattice in the same place as the screen's last. The colours differ
    // (the lattice's beat colours catch up with the loop's clock, and the projector shows
    // the picture at 0.6), so only the shapes are compared.
    quietly([&] { return frames.draw(frames.nextFrame); });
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
    EXPECT_GE(scene->choreography().cubeGroup->children.size(), 286u);
    EXPECT_EQ(log.find("WARN"), std::string::npos) << log;
    std::printf("%zu cubes in view\n", scene->choreography().cubeGroup->children.size());
    EXPECT_EQ(scene->choreography().progress.flights.size(), 72u);
    EXPECT_EQ(scene->keyLight()->light->colour.x, 0.0f);
    EXPECT_EQ(scene->projector()->position.z, 2.65f);
}

}  // namespace

namespace {

// Started at this scene, the opening scene was never updated: the cubes are taken from
// where its constructor left the camera and the field. At five frames per second many
// settle windows are skipped; the scene must still play to its end.
TEST_F(ProjectionSceneTest, PlaysFromTheOpeningScenesFirstPoseAtALowFrameRate) {
    Renderer renderer(width, height, 0);
    CapturedStdout captured;
    Random random;
    auto cloud = std::make_unique<CloudScene>(&renderer, &random);
    auto kasa = std::make_unique<KasaScene>(renderer.materials(), renderer.aspect());
    auto scene = std::make_unique<ProjectionScene>(&renderer, cloud.get(), kasa.get(), &random);
    bool finished = false;
    double t = 0;
    for (; !finished && t < 31; t += 0.2) finished = scene->update(t);
    const std::string log = captured.text();
    EXPECT_TRUE(finished);
    const size_t cubes = scene->choreography().cubeGroup->children.size();
    std::printf("%zu cubes in view of the first pose\n", cubes);
    if (cubes < 286) {
        EXPECT_NE(log.find("WARN:  Only"), std::string::npos);
    }
    EXPECT_LE(scene->choreography().progress.flights.size(), 72u);
}

}  // namespace
