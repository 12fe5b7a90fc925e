// The cloud layers as the opening scene turns them into cubes, and what the second scene
// needs of them: it takes over field 1's cubes seen by the opening scene's final camera.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include <stb_image.h>

#include "matrix/Easing.h"
#include "matrix/Mat4.h"
#include "matrix/Vec4.h"
#include "scene/Camera.h"
#include "scene/CameraPath.h"

namespace {

struct Particle {
    Vec4 centre;
    float grey, alpha;
};

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string layerPath(int field, int layer) {
    return "data/clouds/" + std::to_string(field) + "/layer" + std::to_string(layer) + ".png";
}

int layerCount(int field) {
    int k = 1;
    while (exists(layerPath(field, k))) ++k;
    return k - 1;
}

// Samples every layer of a field on the scene's 30 x 20 grid; samples with alpha >= 0.1
// become particles at height k.
std::vector<Particle> loadField(int field) {
    std::vector<Particle> particles;
    for (int k = 1; k <= layerCount(field); ++k) {
        int width = 0, height = 0, comp = 0;
        unsigned char* img = stbi_load(layerPath(field, k).c_str(), &width, &height, &comp, 2);
        EXPECT_TRUE(img != nullptr) << layerPath(field, k);
        if (!img) continue;
        EXPECT_EQ(512, width);
        EXPECT_EQ(512, height);
        EXPECT_EQ(2, comp) << layerPath(field, k);
        for (float x = 0; x < 15; x += 0.5f)
            for (float z = 0; z < 10; z += 0.5f) {
                const int row = static_cast<int>((z / 10) * height);
                const int col = static_cast<int>(width * (x / 15));
                const unsigned char* p = img + (row * width + col) * 2;
                const float alpha = p[1] / 255.0f, grey = p[0] / 255.0f;
                if (alpha < 0.1f) continue;
                particles.push_back({Vec4(x, k * 0.25f * 4.0f, z, 0), grey, alpha});
            }
        stbi_image_free(img);
    }
    return particles;
}

// The opening flight replayed to its end from the base pose: the camera the second
// scene starts from.
Camera finalFlightCamera() {
    const float flightStart = 6.682f, sceneEnd = 23.028f;
    const double d = static_cast<double>(sceneEnd - flightStart);
    CameraPath path;
    path.add(0.13 * d, 0.45 * d, [](double p, Camera& c) {
        const float e = static_cast<float>(easeInOutSine(1, 1, p));
        c.orientation.rotate(e * 0.2513274f, e * -0.6283185f, 0);
    });
    path.add(0, d, [](double p, Camera& c) {
        const float e = static_cast<float>(easeInCubic(1, 1, p));
        c.position += c.forward() * (23 * e);
    });
    path.add(0.77 * d, 0.23 * d, [](double p, Camera& c) {
        const float e = static_cast<float>(easeOutCubic(1, 1, p));
        c.position.y += 3 * e;
        c.position.x += e;
        c.orientation.rotate(e * -0.2827433f, 0, 0);
    });
    Camera base;
    base.position = Vec4(0, 0, 0, 1);
    base.orientation = Mat4::identity();
    base.orientation.rotate(0.5235988f, 0, 0);
    Camera camera;
    EXPECT_TRUE(path.replay(100000, base, camera));
    return camera;
}

TEST(CloudFields, EveryFieldHasLayersOfTheRightFormatAndFitsItsVertexCount) {
    for (int field = 1; field <= 3; ++field) {
        SCOPED_TRACE("field " + std::to_string(field));
        ASSERT_GE(layerCount(field), 1);
        ASSERT_LT(layerCount(field), 100);  // the scene formats layer names into 26 bytes
        const std::vector<Particle> particles = loadField(field);
        // 36 vertices per cube in a 16-bit count.
        EXPECT_LE(particles.size(), 1820u);
        EXPECT_GE(particles.size(), 600u) << "too thin to read as a cloud bank";
    }
}

TEST(CloudFields, FieldOneLeavesEnoughCubesInViewOfTheFinalCamera) {
    const std::vector<Particle> particles = loadField(1);
    const Camera camera = finalFlightCamera();
    // The scene ends at about 23.03 s; the cloud group has drifted by -0.075 t in x.
    const float t = 23.03f;
    const Vec4 fieldOrigin(4 - 0.075f * t, 16, -20, 1);
    const Mat4 toCamera = camera.orientation.inverse();
    const Mat4 projection = Mat4::perspective(16.0f / 9.0f);

    int inView = 0;
    for (const Particle& p : particles) {
        const Vec4 rel(fieldOrigin.x + p.centre.x - camera.position.x,
                 fieldOrigin.y + p.centre.y - camera.position.y,
                 fieldOrigin.z + p.centre.z - camera.position.z, 1);
        const Vec4 clip = projection.transform(toCamera.transform(rel));
        // Inside the frustum, and past the depth at which the second scene culls.
        if (std::fabs(clip.x) <= clip.w && std::fabs(clip.y) <= clip.w && clip.z >= 0 &&
            clip.z <= clip.w)
            ++inView;
    }
    RecordProperty("cubesInView", inView);
    // The second scene flies 72 of them into a wall and builds a screen of 286 more.
    EXPECT_GE(inView, 400) << "of " << particles.size();
    std::printf("field 1: %zu cubes, %d in view of the final camera at (%.2f, %.2f, %.2f)\n",
                particles.size(), inView, camera.position.x, camera.position.y, camera.position.z);
}

}  // namespace
