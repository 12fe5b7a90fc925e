// The cloud layers as the opening scene turns them into cubes, and what the second scene
// needs of them: it takes over field 1's cubes seen by the opening scene's final camera.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "scene/CloudScene.h"
#include "scene/clouds/CloudField.h"
#include "scene/clouds/CloudFlight.h"
#include "scene/projection/CubeChoreography.h"

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

int layerCount(int field) {
    int k = 1;
    while (exists("data/clouds/" + std::to_string(field) + "/layer" + std::to_string(k) + ".png"))
        ++k;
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

// The second scene takes field 1's cubes over with its own loading and culling: the
// screen is the first 286 cubes, and the 72 front-wall flights take cubes n/2 .. n/2 + 71,
// so the wall is built from screen cubes only when 286 <= n <= 429. The data is made to
// land well inside that range.
TEST(CloudFields, FieldOneLeavesTheSecondSceneEnoughCubesForItsScreenAndNoMore) {
    Object particle = createCube();
    particle.computeFaceNormals();
    const Object cloud = CloudField::build(CloudField::load(1), particle, 0);
    Node group;
    CubeChoreography cubes(&group);
    Object cube(36, 12);
    cubes.addCubes(cloud, &cube);

    // The flight ends on the first frame after 23.028 s: 23.033 s at 60 frames a second.
    const double lastFrame = 1382 / 60.0;
    Vec4 field = CloudScene::firstFieldPosition();
    field.x += CloudScene::drift(lastFrame);
    const Camera camera =
        CloudFlight::finalPose(CloudFlight::path(6.682f, 23.028f), CloudFlight::basePose());
    cubes.takeOver(field, Mat4::rotationZ(static_cast<float>(0.4 * lastFrame)), camera, 16.0f / 9);

    const int n = static_cast<int>(group.children.size());
    RecordProperty("cubesInView", n);
    EXPECT_GE(n, CubeChoreography::numScreenSlots + 50) << "too close to the screen's 286";
    EXPECT_LE(n, CubeChoreography::maxCubes - 20) << "too close to the front wall's limit";

    for (int f = 0; f <= 60 * 8; ++f) cubes.move(f / 60.0);
    ASSERT_EQ(cubes.progress.flights.size(), 72u);
    const auto outsideScreen = std::count_if(
        cubes.progress.flights.begin(), cubes.progress.flights.end(),
        [](const CubeFlight& f) { return f.cubeIndex >= CubeChoreography::numScreenSlots; });
    EXPECT_EQ(outsideScreen, 0) << "front-wall cubes that the screen leaves standing";
}

}  // namespace
