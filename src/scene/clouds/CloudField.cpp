#include "scene/clouds/CloudField.h"

#include <stb_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "scene/clouds/CloudGrid.h"
#include "util/Assert.h"
#include "util/DataFolder.h"

namespace {

constexpr int cubeVertices = 36;

const Vec4 flashPalette[3] = {
    Vec4(1.0f, 0.41568628f, 0.59607846f, 1.0f),
    Vec4(0.41960785f, 0.9490196f, 0.78039217f, 1.0f),
    Vec4(0.7764706f, 0.3882353f, 0.92156863f, 1.0f),
};

std::string layerPath(const char* format, int field, int layer) {
    char path[512];
    std::snprintf(path, sizeof path, format, field, layer);
    return path;
}

bool fileExists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

}  // namespace

std::vector<CloudField::Particle> CloudField::load(int field, const char* pathFormat) {
    std::vector<Particle> particles;
    for (int layer = 1;; ++layer) {
        const std::string path = DataFolder::path(layerPath(pathFormat, field, layer));
        if (!fileExists(path)) break;
        int width = 0, height = 0, comp = 0;
        const std::unique_ptr<unsigned char, void (*)(void*)> img(
            stbi_load(path.c_str(), &width, &height, &comp, 2), stbi_image_free);
        ASSERT_FOR("scene/CloudScene.cpp", img != NULL);
        static_assert(CloudGrid::layerSize == 512, "the assertions name the layer size");
        ASSERT_FOR("scene/CloudScene.cpp", width == 512);
        ASSERT_FOR("scene/CloudScene.cpp", height == 512);
        ASSERT_FOR("scene/CloudScene.cpp", comp == 2);
        sampleLayer(img.get(), width, height, layer, particles);
    }
    return particles;
}

void CloudField::sampleLayer(const unsigned char* pixels, int width, int height, int layer,
                             std::vector<Particle>& particles) {
    CloudGrid::forEachSample([&](float x, float z) {
        const int row = CloudGrid::row(z, height);
        const int column = CloudGrid::column(x, width);
        const unsigned char* pixel = pixels + 2 * (row * width + column);
        const float alpha = pixel[1] / 255.0f;
        if (alpha < CloudGrid::minAlpha) return;
        const float grey = pixel[0] / 255.0f * 0.25f;
        particles.push_back({Vec4(x, layer * 0.25f * 4.0f, z, 0), Vec4(grey, grey, grey, alpha)});
    });
}

Object* CloudField::particleCube(int materialId) {
    Object* cube = createCube();
    cube->transform(Mat4::scale(0.25f, 0.25f, 0.25f));
    cube->computeFaceNormals();
    cube->setAllColours(Vec4(1, 1, 1, 1));
    cube->materialId = materialId;
    return cube;
}

Object* CloudField::build(const std::vector<Particle>& particles, const Object& cube,
                          int materialId) {
    const int perCube = cube.numVertices;
    const int vertices = static_cast<int>(particles.size()) * perCube;
    Object* cloudMesh = new Object(static_cast<uint16_t>(vertices),
                                   static_cast<uint16_t>(particles.size() * cube.numTriangles));
    // Checked before anything is written: a field too large for 16-bit counts would
    // otherwise overrun the arrays allocated for the truncated count.
    const int v = vertices;
    ASSERT_FOR("scene/CloudScene.cpp", v == cloudMesh->numVertices);

    cloudMesh->normals = new float[vertices * 4];
    cloudMesh->colours = new float[vertices * 4];
    cloudMesh->meshSpaceTransformOffsets = new float[vertices * 4];
    cloudMesh->meshSpaceTransform = new Mat4();  // rewritten every frame
    cloudMesh->materialId = materialId;
    cloudMesh->opaque = false;

    for (size_t i = 0; i < particles.size(); ++i) {
        const Particle& particle = particles[i];
        const float centre[3] = {particle.centre.x, particle.centre.y, particle.centre.z};
        const float colour[4] = {particle.colour.x, particle.colour.y, particle.colour.z,
                                 particle.colour.w};
        for (int j = 0; j < perCube; ++j) {
            const int out = 4 * (static_cast<int>(i) * perCube + j);
            for (int c = 0; c < 3; ++c) {
                cloudMesh->positions[out + c] = cube.positions[4 * j + c] + centre[c];
                cloudMesh->meshSpaceTransformOffsets[out + c] = -centre[c];
                cloudMesh->normals[out + c] = cube.normals[4 * j + c];
            }
            cloudMesh->positions[out + 3] = cube.positions[4 * j + 3];
            cloudMesh->meshSpaceTransformOffsets[out + 3] = -particle.centre.w;
            cloudMesh->normals[out + 3] = cube.normals[4 * j + 3];
            for (int c = 0; c < 4; ++c) cloudMesh->colours[out + c] = colour[c];
        }
        const int base = static_cast<int>(i) * perCube;
        const int firstIndex = 3 * static_cast<int>(i) * cube.numTriangles;
        for (int k = 0; k < 3 * cube.numTriangles; ++k)
            cloudMesh->triangles[firstIndex + k] = static_cast<uint16_t>(cube.triangles[k] + base);
    }
    return cloudMesh;
}

void CloudField::shiver(Object& cloud, float* rest, float* scratch, bool on, float (*random)()) {
    if (!on) {
        cloud.positions = rest;
        return;
    }
    for (int i = 0; i < cloud.numVertices; ++i) {
        std::copy_n(rest + 4 * i, 4, scratch + 4 * i);
        scratch[4 * i + 1] += random();
    }
    cloud.positions = scratch;
}

void CloudField::flash(Object& cloud, const float* saved, double time, bool on) {
    const int floats = 4 * cloud.numVertices;
    std::copy_n(saved, floats, cloud.colours);
    if (!on) return;
    for (int i = 0; i < floats; i += 4)
        for (int c = 0; c < 3; ++c) cloud.colours[i + c] *= 0.25f;
    const int particles = cloud.numVertices / cubeVertices;
    for (int particle = static_cast<int>(time * 10) % 5; particle < particles; particle += 5) {
        const Vec4& colour = flashPalette[particle % 3];
        for (int v = particle * cubeVertices; v < (particle + 1) * cubeVertices; ++v) {
            cloud.colours[4 * v] = colour.x * 0.25f;
            cloud.colours[4 * v + 1] = colour.y * 0.25f;
            cloud.colours[4 * v + 2] = colour.z * 0.25f;
        }
    }
}
