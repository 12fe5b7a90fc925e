// The PatternScene's pictures and a wall of cubes lit by a projector through
// Projector.fragment.glsl, read back from the real driver. With VELKARO_TEST_PICTURES=1 the
// pictures are kept in <build>/gl-test-output/ to look at after changing a pattern or the
// shader.
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gl/GL.h"
#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/Texture.h"
#include "image/ImageData.h"
#include "object/Light.h"
#include "object/ObjectFactory.h"
#include "renderer/Framebuffer.h"
#include "renderer/ProjectorTarget.h"
#include "scene/PatternScene.h"
#include "scene/ProjectionScene.h"
#include "scene/projection/CubeChoreography.h"
#include "support/CapturedStdout.h"
#include "support/RenderFixture.h"
#include "util/DemoClock.h"

namespace {

constexpr int width = 320, height = 180;

int brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }

class PatternPictures : public GLTest {};

// Plays the scene at 60 frames per second, as the owner does, and reads the picture at the
// times the timeline singles out.
TEST_F(PatternPictures, TimelineAsTheProjectorSeesIt) {
    Renderer renderer(width, height, 0);
    Light light;
    const int target = createProjectorTarget(&renderer, &light);
    PatternScene scene(renderer.materials());

    const double times[] = {1.0,  3.8,  4.5,  6.6,  8.6,  9.5,  12.0,
                            14.5, 16.6, 18.4, 20.3, 21.0, 22.0, 24.0};
    size_t next = 0;
    for (int frame = 0; next < std::size(times); ++frame) {
        const double t = frame / static_cast<double>(DemoClock::framesPerSecond);
        renderer.bindFramebuffer(target);
        scene.frame(t, nullptr);
        if (t + 1e-9 < times[next]) continue;
        renderer.render(renderer.computeRenderParams(scene.view()));
        Image image = readBack(width, height);
        char name[64];
        std::snprintf(name, sizeof name, "pattern-%05.2f.png", times[next]);
        keepPicture(image, name);

        const uint8_t* centre = image.at(width / 2, height / 2);
        const uint8_t* corner = image.at(4, 4);
        switch (next) {
            case 0:  // a white diamond on black at the centre of the board
                EXPECT_TRUE(pixelNear(image, width / 2, height / 2, {255, 255, 255, 255}));
                break;
            case 3:  // the red square over the white background
                EXPECT_TRUE(pixelNear(image, width / 2, height / 2, {255, 0, 0, 255}));
                EXPECT_TRUE(pixelNear(image, 4, 4, {255, 255, 255, 255}));
                break;
            case 5:  // the wipe bars cover everything
                EXPECT_LT(brightness(corner), 10);
                break;
            case 6:  // blue honeycomb and tunnel on black
                EXPECT_LT(brightness(corner), 10);
                break;
            default: break;
        }
        (void)centre;
        ++next;
    }
}

class ProjectedWall : public GLTest {};

// A 22 x 13 wall of cubes, a dim key light from the left and a projector behind the camera
// casting a picture that is red on the left and blue on the right, with a white top row.
TEST_F(ProjectedWall, PictureLightsTheWallTheRightWayRound) {
    Renderer renderer(width, height, 0);
    const int target = renderer.createFramebuffer(width, height);

    Object cube = ProjectionScene::createCube(renderer.materials());

    Node root, group;
    root.children.push_back(&group);
    CubeChoreography wall(&group);
    std::vector<Node> cubes(CubeChoreography::numScreenSlots, nodeWith(&cube));
    for (Node& n : cubes) {
        n.rotation = Vec4(0.3f, 0.2f, 0, 0);
        group.children.push_back(&n);
    }
    wall.saveForAssembly();
    wall.assemble(1);

    Light keyLight;
    keyLight.colour = Vec4(0.25f, 0.25f, 0.25f, 1);
    keyLight.ambient = 0;
    Node key;
    key.orientation = Mat4::rotationY(-1.0995574f);
    key.position = key.orientation.transform(Vec4(0, 0, 8, 1));
    key.light = &keyLight;
    root.children.push_back(&key);

    const int pw = 64, ph = 36;
    ImageData picture;
    picture.width = pw;
    picture.height = ph;
    picture.channels = 4;
    picture.pixels.resize(pw * ph * 4);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            unsigned char* p = &picture.pixels[4 * (y * pw + x)];
            // Texture rows go bottom up in GL, as a framebuffer's colour texture has them.
            const bool top = y >= ph - 6;
            p[0] = top || x < pw / 2 ? 255 : 0;
            p[1] = top ? 255 : 0;
            p[2] = top || x >= pw / 2 ? 255 : 0;
            p[3] = 255;
        }
    Light projectorLight;
    projectorLight.colour = Vec4(0, 0, 0, 1);
    projectorLight.ambient = 0;
    const TextureHandle halves = uploadTexture(picture);
    projectorLight.projTexture = halves.get();
    projectorLight.projColour = Vec4(0.6f, 0.6f, 0.6f, 1);
    Node projector;
    projector.position = Vec4(0, 0, 2.65f, 1);
    projector.light = &projectorLight;
    root.children.push_back(&projector);

    SceneView view;
    view.root = &root;
    renderer.bindFramebuffer(target);
    renderer.render(renderer.computeRenderParams(view));
    Image image = readBack(width, height);
    keepPicture(image, "projected-wall.png");

    const uint8_t* left = image.at(width / 4, height / 2);
    const uint8_t* right = image.at(3 * width / 4, height / 2);
    const uint8_t* top = image.at(width / 2, height - 12);
    EXPECT_GT(left[0], 150);
    EXPECT_GT(left[0], 3 * left[2]);
    EXPECT_GT(right[2], 150);
    EXPECT_GT(right[2], 3 * right[0]);
    EXPECT_GT(top[1], 150);

    // The white band shows the picture at the projector's colour, 0.6 (153), plus the key
    // light's share of about 30, and evenly across the cube edges: only the key light's
    // share darkens towards them (by up to 45 %, some 14 levels), not the picture.
    int least = 255, most = 0;
    for (int x = 8; x < width - 8; ++x) {
        least = std::min<int>(least, image.at(x, height - 12)[1]);
        most = std::max<int>(most, image.at(x, height - 12)[1]);
    }
    EXPECT_NEAR(most, 153 + 30, 8);
    EXPECT_GE(least, most - 25) << "a dark grid over the picture";
}

}  // namespace
