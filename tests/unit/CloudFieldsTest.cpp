// The cloud layers as the opening scene turns them into cubes, and what the second scene
// needs of them: it takes over field 1's cubes seen by the opening scene's final camera.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene/CloudField.h"
#include "scene/CloudFlight.h"

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

int layerCount(int field) {
    int k = 1;
    while (exists("data/clouds/" + std::to_string(field) + "/layer" + std::to_string(k) + ".png")) ++k;
    return k - 1;
}

TEST(CloudFields, EveryFieldHasLayersOfTheRightFormatAndFitsItsVertexCount) {
    for (int field = 1; field <= 3; ++field) {
        SCOPED_TRACE("field " + std::to_string(field));
        ASSERT_GE(layerCount(field), 1);
        ASSERT_LT(layerCount(field), 100);  // the scene formats layer names into 26 bytes
        // The loader stops the program on a layer of the wrong size or channel count.
        const std::vector<CloudField::Particle> particles = CloudField::load(field);
        // 36 vertices per cube in a 16-bit count.
        EXPECT_LE(particles.size(), 1820u);
        EXPECT_GE(particles.size(), 600u) << "too thin to read as a cloud bank";
    }
}

TEST(CloudFields, FieldOneLeavesEnoughCubesInViewOfTheFinalCamera) {
    const std::vector<CloudField::Particle> particles = CloudField::load(1);
    const Camera camera = CloudFlight::finalPose(CloudFlight::path(6.682f, 23.028f), CloudFlight::basePose());
    // The scene ends at about 23.03 s; the cloud group has drifted by -0.075 t in x.
    const float t = 23.03f;
    const Vec4 fieldOrigin(4 - 0.075f * t, 16, -20, 1);
    const Mat4 toCamera = camera.orientation.inverse();
    const Mat4 projection = Mat4::perspective(16.0f / 9.0f);

    int inView = 0;
    for (const CloudField::Particle& p : particles) {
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
