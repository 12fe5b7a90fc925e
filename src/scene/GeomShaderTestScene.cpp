/*
 * Builds the closing bridge scene once, then hands every frame to a BridgeChoreography. The
 * constructor lays a flat ground and a translucent grey strip on the deck, turns the mesh file
 * into an orange point cloud, and adds a key light, a sky and an overlay. It rolls the camera
 * upside down and only then creates the choreography, passing it pointers to the cloud and the
 * overlay. Snapshots keep the cloud's points only once the jitter has begun; otherwise restoring
 * falls back to the copy taken when the cloud was built.
 */
#include "scene/GeomShaderTestScene.h"

#include "assimp/AssimpUtil.h"
#include "gl/GLMaterial.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "matrix/Angles.h"
#include "object/EdgePointCloud.h"
#include "object/ObjectFactory.h"
#include "renderer/Renderer.h"
#include "renderer/SkyBox.h"
#include "scene/KeyLight.h"
#include "scene/bridge/BridgeModel.h"
#include "util/DataFolder.h"
#include "util/Log.h"

namespace {

constexpr const char* meshPath = "data/ggbsimple.obj";

// Used for both the ground and the road strip: a plane of the given size in one colour, drawn with
// one material.
Object plane(float width, float depth, const Vec4& colour, int materialId) {
    Object plane = createPlane(width, depth);
    plane.setAllColours(colour);
    plane.materialId = materialId;
    return plane;
}

}  // namespace

GeomShaderTestScene::GeomShaderTestScene(MaterialRegistry& materials, bool lowQuality,
                                         Random* random) {
    sceneView.root = &root;

    const int flat = materials.add(createFlatMaterial(materials));
    sky = loadSkyBox(materials, "sunset", __FILE__);
    sceneView.sky = &sky;

    ground = plane(100, 100, Vec4(0.20392157f, 0.42352941f, 0.60784316f, 1), flat);
    groundNode.object = &ground;
    root.children.push_back(&groundNode);
    // The road strip along the deck.
    strip = plane(0.25f, BridgeModel::deckLength, Vec4(0.5f, 0.5f, 0.5f, 1), flat);
    strip.opaque = false;
    stripNode.object = &strip;
    stripNode.position = Vec4(BridgeModel::centreX, BridgeModel::deckTop, 0, 1);
    root.children.push_back(&stripNode);

    const int bridgeMaterial = materials.add(createBridgeMaterial(materials, lowQuality));
    cloud = createBridgeCloud(
        materials.data().path(meshPath).c_str(),
        lowQuality ? BridgeModel::lowQualitySpacing : BridgeModel::pointSpacing, bridgeMaterial);
    LOG_INFO("Bridge: %d points", cloud.numVertices);
    // Kept so that restore can put the points back where they were built when a snapshot holds
    // none.
    pointsAtRest = cloud.positions;
    bridge.object = &cloud;
    root.children.push_back(&bridge);
    keyLightNode = createKeyLight(&keyLight);
    root.children.push_back(&keyLightNode);

    overlay = createOverlay(materials, 1);
    sceneView.overlay = &overlay;

    // Upside down at first; the flight rights it.
    sceneView.camera.position = Vec4(0.1f, 0.9f, -4.97f, 1);
    sceneView.camera.orientation.rotate(0, 0, -piF);
    // Created last, because it is handed the cloud and the overlay built above and the camera as
    // placed here.
    choreography.emplace(&cloud, &overlay, sceneView.camera, random);
}

bool GeomShaderTestScene::update(double time) {
    return choreography->advance(time, sceneView.camera);
}

GeomShaderTestScene::State GeomShaderTestScene::state() const {
    const BridgeChoreography::State& show = choreography->state();
    // A jitter start above zero means the points may have left their rest places, so only then are
    // they copied into the snapshot.
    const bool moved = show.jitterStart > 0;
    return {show, sceneView.camera, MeshValues::of(overlay), cloud.parameters,
            moved ? cloud.positions : std::vector<float>()};
}

void GeomShaderTestScene::restore(const State& state) {
    choreography->restore(state.show);
    sceneView.camera = state.camera;
    state.overlay.applyTo(overlay);
    cloud.parameters = state.twist;
    // An empty list means the snapshot was taken before the jitter, so the rest copy is used;
    // either way the whole position array is replaced and marked changed.
    cloud.positions = state.points.empty() ? pointsAtRest : state.points;
    cloud.changed(MeshArray::positions);
}

GLMaterial createBridgeMaterial(MaterialRegistry& materials, bool lowQuality) {
    GLMaterial material =
        createMaterial(materials, "glsl/Test.vertex.glsl", "glsl/Test.fragment.glsl",
                       lowQuality ? "glsl/TestLowQ.geometry.glsl" : "glsl/Test.geometry.glsl");
    material.drawMode = GLMaterial::points;
    return material;
}

Object createBridgeCloud(const char* path, float spacing, int materialId) {
    Object mesh = importMesh(path);
    // Divides by the file's scale so that the points are spaced along the edges in the demo's
    // units.
    mesh.transform(Mat4::scale(1 / BridgeModel::fileScale));
    Object cloud = createEdgePointCloud(mesh, spacing, path);
    // The fourth component is not read: the program takes each point's twist angle from
    // the cloud's parameters.
    cloud.setAllColours(Vec4(1, 0.30980393f, 0, 0));
    cloud.materialId = materialId;
    return cloud;
}
