/*
 * Turns numbered layer images into cube particles packed in one drawable object. load reads and
 * checks each layer file and passes it to sampleLayer, build copies particleCube once per particle
 * into an object whose counts must fit in 16 bits, and shiver and flash then only write the
 * object's four parameters (flash x; shiver y, z, w), leaving its vertex data as built.
 */
#include "scene/clouds/CloudField.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "image/ImageData.h"
#include "matrix/Random.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "scene/clouds/CloudGrid.h"
#include "util/Assert.h"
#include "util/IOUtil.h"
#include "util/Log.h"

namespace {

std::string layerPath(const char* format, int field, int layer) {
    char path[512];
    std::snprintf(path, sizeof path, format, field, layer);
    return path;
}

}  // namespace

std::vector<CloudField::Particle> CloudField::load(int field, const DataFolder& data,
                                                   const char* pathFormat) {
    std::vector<Particle> particles;
    // Counting from 1 stops at the first missing file, so a gap in the numbering hides every later
    // layer and a field without layer 1 has no particles.
    for (int layer = 1;; ++layer) {
        const std::string path = data.path(layerPath(pathFormat, field, layer));
        if (!fileExists(path)) break;
        const ImageData image = loadImage(path.c_str(), 2);
        const unsigned char* img = image.data();
        const int width = image.width, height = image.height, comp = image.fileChannels;
        static_assert(CloudGrid::layerSize == 512, "the assertions name the layer size");
        // Only a decoded layer gets the ERROR line; a failed decode goes straight to the
        // assertion.
        if (img != NULL && (width != 512 || height != 512 || comp != 2))
            LOG_ERROR(
                "The cloud layer %s is %dx%d with %d channels: it must be 512x512 with 2 "
                "(grey and alpha)",
                path.c_str(), width, height, comp);
        ASSERT_FOR("scene/CloudScene.cpp", img != NULL);
        ASSERT_FOR("scene/CloudScene.cpp", width == 512);
        ASSERT_FOR("scene/CloudScene.cpp", height == 512);
        ASSERT_FOR("scene/CloudScene.cpp", comp == 2);
        const size_t before = particles.size();
        sampleLayer(img, width, height, layer, particles);
        // Logs only for the layer that first carries the field past maxParticles (65535 / 36 =
        // 1820), not for each later one.
        if (before <= maxParticles && particles.size() > maxParticles)
            LOG_ERROR(
                "The cloud layer %s brings field %d to %zu particles; a field holds at most "
                "%d",
                path.c_str(), field, particles.size(), maxParticles);
    }
    return particles;
}

void CloudField::sampleLayer(const unsigned char* pixels, int width, int height, int layer,
                             std::vector<Particle>& particles) {
    // Each pixel is two bytes, grey then alpha. At x = 7.5, z = 5 in a 512 x 512 layer the sample
    // reads column 256, row 256, bytes from 2 * (256 * 512 + 256) = 262656.
    CloudGrid::forEachSample([&](float x, float z) {
        const int row = CloudGrid::row(z, height);
        const int column = CloudGrid::column(x, width);
        const unsigned char* pixel = pixels + 2 * (row * width + column);
        const float alpha = pixel[1] / 255.0f;
        if (alpha < CloudGrid::minAlpha) return;
        // Grey is dimmed to a quarter; 0.25 * 4 makes the height the layer number, so layer 3 sits
        // at y = 3.
        const float grey = pixel[0] / 255.0f * 0.25f;
        particles.push_back({Vec4(x, layer * 0.25f * 4.0f, z, 0), Vec4(grey, grey, grey, alpha)});
    });
}

Object CloudField::particleCube(int materialId) {
    Object cube = createCube();
    cube.transform(Mat4::scale(0.25f, 0.25f, 0.25f));
    cube.computeFaceNormals();
    cube.setAllColours(Vec4(1, 1, 1, 1));
    cube.materialId = materialId;
    return cube;
}

Object CloudField::build(const std::vector<Particle>& particles, const Object& cube,
                         int materialId) {
    const int perCube = cube.numVertices;
    const int vertices = static_cast<int>(particles.size()) * perCube;
    // Counts are narrowed to 16 bits: 1821 particles of 36 vertices make 65556, which becomes 20
    // and fails the assertion below.
    Object cloud(static_cast<uint16_t>(vertices),
                 static_cast<uint16_t>(particles.size() * cube.numTriangles));
    // Checked before anything is written: a field too large for 16-bit counts would
    // otherwise write past the arrays made for the truncated count. load() names the layer
    // that made it too large.
    ASSERT_FOR("scene/CloudScene.cpp", vertices == cloud.numVertices);

    cloud.normals.resize(vertices * 4);
    cloud.colours.resize(vertices * 4);
    cloud.meshSpaceTransformOffsets.resize(vertices * 4);
    cloud.meshSpaceTransform = Mat4();  // rewritten every frame
    cloud.materialId = materialId;
    cloud.opaque = false;

    for (size_t i = 0; i < particles.size(); ++i) {
        const Particle& particle = particles[i];
        const float centre[3] = {particle.centre.x, particle.centre.y, particle.centre.z};
        const float colour[4] = {particle.colour.x, particle.colour.y, particle.colour.z,
                                 particle.colour.w};
        for (int j = 0; j < perCube; ++j) {
            const int out = 4 * (static_cast<int>(i) * perCube + j);
            for (int c = 0; c < 3; ++c) {
                cloud.positions[out + c] = cube.positions[4 * j + c] + centre[c];
                // With the offset added, each vertex is back at its place relative to its own
                // particle centre.
                cloud.meshSpaceTransformOffsets[out + c] = -centre[c];
                cloud.normals[out + c] = cube.normals[4 * j + c];
            }
            cloud.positions[out + 3] = cube.positions[4 * j + 3];
            cloud.meshSpaceTransformOffsets[out + 3] = -particle.centre.w;
            cloud.normals[out + 3] = cube.normals[4 * j + 3];
            for (int c = 0; c < 4; ++c) cloud.colours[out + c] = colour[c];
        }
        const int base = static_cast<int>(i) * perCube;
        // Each copy's indices are shifted by its first vertex, i * perCube.
        const int firstIndex = 3 * static_cast<int>(i) * cube.numTriangles;
        for (int k = 0; k < 3 * cube.numTriangles; ++k)
            cloud.triangles[firstIndex + k] = static_cast<uint16_t>(cube.triangles[k] + base);
    }
    return cloud;
}

void CloudField::shiver(Object& cloud, bool on, Random& random) {
    // The state as its two 16-bit halves, which a float holds exactly.
    const uint32_t state = random.state();
    cloud.parameters.y = on ? 1 : 0;
    cloud.parameters.z = on ? static_cast<float>(state >> 16) : 0;
    cloud.parameters.w = on ? static_cast<float>(state & 0xffffu) : 0;
    // Skipping one draw per vertex leaves the generator where those draws would have, so later
    // draws from it do not repeat the shader's.
    if (on) random.skip(cloud.numVertices);
}

void CloudField::flash(Object& cloud, double time, bool on) {
    // Tenths of a second modulo 5, plus 1 so that 0 means off: t = 1.23 gives 12 % 5 + 1 = 3.
    cloud.parameters.x = on ? static_cast<float>(static_cast<int>(time * 10) % 5 + 1) : 0;
}
