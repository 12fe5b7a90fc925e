// What the second scene takes over from the opening one: the cubes of cloud field 1 that
// the opening's final camera sees. It needs at least 286 of them for its closing wall.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/CloudField.h"
#include "scene/CloudFlight.h"

namespace {

TEST(CloudHandOver, Field1LeavesEnoughCubesInViewOfTheFinalCamera) {
    const std::vector<CloudField::Particle> particles = CloudField::load(1);
    const Camera final = CloudFlight::finalPose(CloudFlight::path(6.682f, 23.028f), CloudFlight::basePose());
    const Mat4 toCamera = final.orientation.inverse();
    const Mat4 projection = Mat4::perspective(16.0f / 9.0f);
    // Field 1's place, drifted as far as the group has drifted when the flight ends.
    const Vec4 field(4 - 0.075f * 23.03f, 16, -20, 1);

    int inView = 0;
    for (const CloudField::Particle& particle : particles) {
        const Vec4 relative(field.x + particle.centre.x - final.position.x,
                            field.y + particle.centre.y - final.position.y,
                            field.z + particle.centre.z - final.position.z, 1);
        const Vec4 clip = projection.transform(toCamera.transform(relative));
        if (std::abs(clip.x / clip.w) <= 1 && std::abs(clip.y / clip.w) <= 1 && clip.z >= 0) ++inView;
    }
    EXPECT_GE(inView, 286) << "of " << particles.size() << " particles in field 1";
}

}  // namespace
