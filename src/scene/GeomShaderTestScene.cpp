#include "scene/GeomShaderTestScene.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "assimp/AssimpUtil.h"
#include "gl/GL.h"
#include "gl/GLMaterial.h"
#include "gl/MaterialFactory.h"
#include "matrix/Angles.h"
#include "object/Light.h"
#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "renderer/Renderer.h"
#include "renderer/SkyBox.h"
#include "scene/KeyLight.h"
#include "util/Assert.h"
#include "util/DataFolder.h"
#include "util/Log.h"

namespace {

constexpr const char* meshPath = "data/ggbsimple.obj";

SkyBox* loadSky() {
    SkyBox* sky = new SkyBox();
    SkyBox& cm = *sky;
    LOAD_CLEAR_SKY(cm);
    LOG_INFO("Loaded sunset cube map: %dx%dx%d", static_cast<int>(cm.width),
             static_cast<int>(cm.height), static_cast<int>(cm.channels));
    sky->init();
    return sky;
}

Node* planeNode(float width, float depth, const Vec4& colour, int materialId, const Vec4& at) {
    Object* plane = createPlane(width, depth);
    plane->setAllColours(colour);
    plane->materialId = materialId;
    Node* node = new Node();
    node->object = plane;
    node->position = at;
    return node;
}

constexpr size_t maxPoints = std::numeric_limits<uint16_t>::max();

// Appends the edge's points while the cloud can hold them, and returns how many the edge
// has: an edge of a corrupt mesh can be long enough for billions of them. One whose length
// is not a number or beyond a float's range has no length to string points along.
double appendEdgePoints(const Vec4& from, const Vec4& to, float spacing,
                        std::vector<Vec4>& points) {
    const Vec4 delta = to - from;
    const float d = delta.length();
    if (!std::isfinite(d)) return 0;
    const float steps = d / spacing;
    if (!(steps >= 1)) return 0;
    if (!(points.size() + steps <= maxPoints)) return std::floor(steps);
    const int n = static_cast<int>(steps);
    const Vec4 step = delta * (spacing / d);
    Vec4 point = from;
    for (int k = 0; k < n; ++k, point += step) points.push_back(point);
    return n;
}

}  // namespace

GeomShaderTestScene::GeomShaderTestScene(bool lowQuality) {
    Node* root = new Node();
    sceneView.root = root;

    const int flat = registerMaterial(createFlatMaterial());
    sceneView.sky = loadSky();

    root->children.push_back(planeNode(100, 100, Vec4(0.20392157f, 0.42352941f, 0.60784316f, 1),
                                       flat, Vec4(0, 0, 0, 1)));
    Node* strip =
        planeNode(0.25f, 22.5f, Vec4(0.5f, 0.5f, 0.5f, 1), flat, Vec4(0.1f, 1.045f, 0, 1));
    strip->object->opaque = false;
    root->children.push_back(strip);

    GLMaterial* bridgeMaterial = createBridgeMaterial(lowQuality);
    Object* cloud =
        createBridgeCloud(meshPath, lowQuality ? 0.075f : 0.05f, registerMaterial(bridgeMaterial));
    LOG_INFO("Bridge: %d points", cloud->numVertices);
    bridge = new Node();
    bridge->object = cloud;
    root->children.push_back(bridge);
    root->children.push_back(createKeyLight());

    sceneView.overlay = createOverlay(1);

    // Upside down at first; the flight rights it.
    sceneView.camera.position = Vec4(0.1f, 0.9f, -4.97f, 1);
    sceneView.camera.orientation.rotate(0, 0, -piF);
    choreography = std::make_unique<BridgeChoreography>(cloud, sceneView.overlay, sceneView.camera);
}

bool GeomShaderTestScene::update(double time) {
    return choreography->advance(time, sceneView.camera);
}

GLMaterial* createBridgeMaterial(bool lowQuality) {
    GLMaterial* material =
        createMaterial("glsl/Test.vertex.glsl", "glsl/Test.fragment.glsl",
                       lowQuality ? "glsl/TestLowQ.geometry.glsl" : "glsl/Test.geometry.glsl");
    material->drawMode = GL_POINTS;
    return material;
}

Object* createBridgeCloud(const char* path, float spacing, int materialId) {
    const std::unique_ptr<Object> mesh(importMesh(path));
    mesh->transform(Mat4::scale(0.25f));
    Object* cloud = createEdgePointCloud(*mesh, spacing, path);
    // The fourth component is each point's twist angle, at rest 0.
    cloud->setAllColours(Vec4(1, 0.30980393f, 0, 0));
    cloud->materialId = materialId;
    return cloud;
}

Object* importMesh(const char* path) {
    const std::string file = DataFolder::path(path);
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(
        file, aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices | aiProcess_Triangulate |
                  aiProcess_PreTransformVertices | aiProcess_SortByPType);
    if (scene == nullptr) LOG_FATAL("Failed to import %s", file.c_str());
    ASSERT(scene->HasMeshes());
    if (scene->mNumMeshes > 1)
        LOG_ERROR("scene has %d meshes, didn't expect that", scene->mNumMeshes);
    return convertMesh(scene->mMeshes[0], 0);  // the importer frees the scene
}

Object* createEdgePointCloud(const Object& mesh, float spacing, const char* meshName) {
    // Keys of directed edges, a * 65536 + b. The first check proves the set behaves as a
    // set; its key stays, so an edge between vertices 1 and 2 never adds points.
    std::unordered_set<uint32_t> lines;
    ASSERT(lines.insert((1 << 16) | 2).second);
    ASSERT(!lines.insert((1 << 16) | 2).second);
    auto insertEdge = [&lines](uint32_t a, uint32_t b) {
        return lines.insert(a << 16 | b).second && lines.insert(b << 16 | a).second;
    };

    std::vector<Vec4> points;
    double count = 0;
    for (int k = 0; k < mesh.numTriangles; ++k) {
        const uint16_t* corner = mesh.triangles + 3 * k;
        for (int e = 0; e < 3; ++e) {
            const uint16_t a = corner[e], b = corner[(e + 1) % 3];
            if (insertEdge(a, b))
                count += appendEdgePoints(mesh.vertex(a), mesh.vertex(b), spacing, points);
        }
    }
    if (count > maxPoints)
        LOG_FATAL("The point cloud of %s has %zu points; an object holds at most %zu", meshName,
                  static_cast<size_t>(std::min(count, 1e18)), maxPoints);

    Object* cloud = new Object(static_cast<uint16_t>(points.size()), 0);
    for (size_t i = 0; i < points.size(); ++i) {
        float* p = cloud->positions + 4 * i;
        p[0] = points[i].x;
        p[1] = points[i].y;
        p[2] = points[i].z;
        p[3] = points[i].w;
    }
    return cloud;
}
