/*
 * Tests how cloud layers, 512-pixel grey-and-alpha pictures, become particles and how particles
 * become one mesh. sampleLayer turns one layer's pixels into particles at a given height. load
 * reads a field's numbered layer files through a printf-style path format and stops at the first
 * missing one, and build copies a template mesh to every particle. The file tests write PNGs with
 * stb_image_write into a temporary folder per process. The failure tests expect the program to die
 * with a message naming the offending file.
 */
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "object/Object.h"
#include "scene/clouds/CloudField.h"
#include "support/StdoutToStderr.h"
#include "util/DataFolder.h"

namespace {

// The layer side the tests write; the loader's death messages show it checks for a width of 512.
constexpr int side = 512;

// A transparent grey-and-alpha layer.
std::vector<unsigned char> emptyLayer(int width = side, int height = side) {
    // Two bytes per pixel, grey then alpha, so an all-zero layer yields no particle.
    return std::vector<unsigned char>(2 * width * height, 0);
}

// Sets the pixel that the grid sample at (x, z) reads.
void setSample(std::vector<unsigned char>& layer, float x, float z, unsigned char grey,
               unsigned char alpha) {
    // The grid spans 15 units in x and 10 in z over the 512 pixels, and truncation picks the
    // pixel: x = 14.5 lands in column 494 and z = 9.5 in row 486.
    const int row = static_cast<int>((z / 10) * side);
    const int column = static_cast<int>(side * (x / 15));
    layer[2 * (row * side + column)] = grey;
    layer[2 * (row * side + column) + 1] = alpha;
}

TEST(CloudField, SamplesKeepAlphaFrom26AndSitAtTheLayersHeight) {
    std::vector<unsigned char> layer = emptyLayer();
    setSample(layer, 0, 0, 255, 26);
    setSample(layer, 0.5f, 0, 255, 25);       // just below a tenth: skipped
    setSample(layer, 14.5f, 9.5f, 102, 255);  // the last sample of the grid
    std::vector<CloudField::Particle> particles;
    CloudField::sampleLayer(layer.data(), side, side, 3, particles);

    // Only two of the three samples pass the alpha cut, and they come out in grid order.
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[0].centre.x, 0);
    // centre.y is the height passed to sampleLayer, here 3, and w stays 0.
    EXPECT_EQ(particles[0].centre.y, 3);
    EXPECT_EQ(particles[0].centre.z, 0);
    EXPECT_EQ(particles[0].centre.w, 0);
    // Grey is scaled to a quarter, so 255 gives 0.25 and 102 gives 102 / 255 × 0.25 = 0.1, while
    // alpha is kept as alpha / 255.
    EXPECT_FLOAT_EQ(particles[0].colour.x, 0.25f);
    EXPECT_FLOAT_EQ(particles[0].colour.w, 26 / 255.0f);
    EXPECT_EQ(particles[1].centre.x, 14.5f);
    EXPECT_EQ(particles[1].centre.z, 9.5f);
    EXPECT_FLOAT_EQ(particles[1].colour.y, 0.1f);
    EXPECT_FLOAT_EQ(particles[1].colour.w, 1);
}

class CloudFieldFiles : public testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps separate test processes from writing into one
        // another's layers.
        dir = std::filesystem::temp_directory_path() /
              ("velkaro-clouds-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "1");
        // The first %d is the field number and the second the layer number, so field 1 reads
        // dir/1/layer1.png onward; field 2 has no folder at all.
        format = (dir / "%d" / "layer%d.png").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void write(int layer, const std::vector<unsigned char>& pixels, int width = side,
               int height = side, int channels = 2) {
        // Every write goes to field 1, so tests of any other field see no layers.
        const std::string path = (dir / "1" / ("layer" + std::to_string(layer) + ".png")).string();
        ASSERT_TRUE(
            stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels));
    }

    std::filesystem::path dir;
    std::string format;
};

TEST_F(CloudFieldFiles, LayersAreReadUntilTheFirstMissingOne) {
    std::vector<unsigned char> layer = emptyLayer();
    setSample(layer, 1, 1, 255, 255);
    write(1, layer);
    write(2, layer);
    write(4, layer);  // after the gap at 3: never read
    const std::vector<CloudField::Particle> particles =
        CloudField::load(1, DataFolder(), format.c_str());
    ASSERT_EQ(particles.size(), 2u);
    // Each layer's number becomes the height of its particles.
    EXPECT_EQ(particles[0].centre.y, 1);
    EXPECT_EQ(particles[1].centre.y, 2);
}

TEST_F(CloudFieldFiles, AFieldWithoutLayersBuildsAnEmptyObject) {
    const std::vector<CloudField::Particle> particles =
        CloudField::load(2, DataFolder(), format.c_str());
    EXPECT_TRUE(particles.empty());
    // With no particles the template's contents never reach the result, yet the empty object still
    // carries the given material and is not opaque.
    Object cube(3, 1);
    cube.normals.resize(12);
    const Object cloud = CloudField::build(particles, cube, 5);
    EXPECT_EQ(cloud.numVertices, 0);
    EXPECT_EQ(cloud.numTriangles, 0);
    EXPECT_FALSE(cloud.opaque);
    EXPECT_EQ(cloud.materialId, 5);
}

TEST_F(CloudFieldFiles, ABadLayerStopsTheProgramNamingItsFile) {
    std::vector<unsigned char> full = emptyLayer();
    // Samples every 0.5 units fill the 30 by 20 grid: 600 fully opaque particles.
    for (float x = 0; x < 15; x += 0.5f)
        for (float z = 0; z < 10; z += 0.5f) setSample(full, x, z, 255, 255);
    const std::string second = (dir / "1" / "layer2.png").string();
    struct Case {
        const char* what;
        std::function<void()> writeSecond;
        std::string message;
    } cases[] = {
        {"narrow", [&] { write(2, emptyLayer(256, 512), 256, 512); },
         "The cloud layer " + second +
             " is 256x512 with 2 channels.*width == 512, file scene/CloudScene"},
        {"RGBA", [&] { write(2, std::vector<unsigned char>(4 * side * side, 0), side, side, 4); },
         second + " is 512x512 with 4 channels.*comp == 2, file scene/CloudScene"},
        {"not a picture", [&] { std::ofstream(second) << "not a picture"; },
         "Cannot decode " + second + ".*img != NULL, file scene/CloudScene"},
        // Full layers of 600 particles each: the fourth goes past the 1820 an object holds.
        {"the layer too many",
         [&] {
             for (int layer = 2; layer <= 4; ++layer) write(layer, full);
         },
         "The cloud layer " + (dir / "1" / "layer4.png").string() +
             " brings field 1 to 2400 particles; a field holds at most 1820.*"
             "vertices == cloud.numVertices, file scene/CloudScene"},
    };
    // Layer 1 stays valid in every case; each case rewrites layer2.png (and the last also layers 3
    // and 4) before its death test.
    write(1, full);
    for (const Case& c : cases) {
        // EXPECT_DEATH runs the statement in a child process, so the parent's loop goes on to the
        // next case after each expected death.
        c.writeSecond();
        EXPECT_DEATH(ON_STDERR(CloudField::build(CloudField::load(1, DataFolder(), format.c_str()),
                                                 CloudField::particleCube(1), 1)),
                     c.message)
            << c.what;
    }
}

TEST(CloudField, BuildPlacesACopyOfTheCubeAtEveryParticle) {
    // A stand-in "cube" of one triangle keeps the arithmetic visible.
    Object cube(3, 1);
    // Three vertices of four components each, corners (0,0,0), (1,0,0) and (0,1,0), and every
    // normal is +z.
    cube.positions = {0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1};
    cube.normals = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    cube.setTriangle(0, 0, 1, 2);

    const std::vector<CloudField::Particle> particles = {
        {Vec4(1, 2, 3, 0), Vec4(0.1f, 0.1f, 0.1f, 0.5f)},
        {Vec4(4, 5, 6, 0), Vec4(0.2f, 0.2f, 0.2f, 1)},
    };
    // Two particles give two copies: 2 × 3 vertices and 2 × 1 triangle.
    const Object cloud = CloudField::build(particles, cube, 7);
    ASSERT_EQ(cloud.numVertices, 6);
    ASSERT_EQ(cloud.numTriangles, 2);
    EXPECT_TRUE(cloud.texCoords.empty());
    ASSERT_TRUE(cloud.meshSpaceTransform);

    // Vertex 4: particle 1, corner 1.
    const Vec4 p = cloud.vertex(4);
    // Corner 1, (1,0,0), plus the centre (4,5,6) gives (5,5,6) with w 1.
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 5);
    EXPECT_EQ(p.z, 6);
    EXPECT_EQ(p.w, 1);
    // Offsets hold four floats per vertex, so vertex 4 starts at index 16; they hold the negated
    // particle centre.
    const float* offset = &cloud.meshSpaceTransformOffsets[16];
    EXPECT_EQ(offset[0], -4);
    EXPECT_EQ(offset[1], -5);
    EXPECT_EQ(offset[2], -6);
    EXPECT_EQ(offset[3], 0);  // the negated centre's w
    // normals[18] is vertex 4's z, copied from the template; colours[16] is vertex 4's red taken
    // unscaled from particle 1, and colours[3] is vertex 0's alpha.
    EXPECT_EQ(cloud.normals[18], 1);
    EXPECT_FLOAT_EQ(cloud.colours[16], 0.2f);
    EXPECT_FLOAT_EQ(cloud.colours[3], 0.5f);
    // Each copy's indices are shifted by three vertices per earlier particle, so the second
    // triangle is 3, 4, 5.
    EXPECT_EQ(cloud.triangles[3], 3);
    EXPECT_EQ(cloud.triangles[5], 5);
}

}  // namespace
