#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "object/Light.h"
#include "object/MeshValues.h"
#include "object/Node.h"
#include "object/Object.h"
#include "renderer/SkyBox.h"
#include "scene/Scene.h"
#include "scene/bridge/BridgeChoreography.h"

class MaterialRegistry;
class Random;
struct GLMaterial;

// The closing scene: a bridge from the mesh file, drawn as a cloud of points strung along
// the mesh's edges through a program with a geometry stage, standing over a wide blue
// ground under the clear sky with one light and a thin grey strip. A scripted camera
// flight carries the view around and through it; the points twist, jitter and finally
// burst while the picture fades to white, after which the demo ends.
class GeomShaderTestScene : public Scene {
public:
    // Adds what it draws with to `materials`, whose data folder holds its files; needs a
    // current GL context for its sky. `lowQuality` picks the cheaper geometry stage and a
    // 1.5 times coarser point spacing; the jitter draws from `random`, the demo's source.
    GeomShaderTestScene(MaterialRegistry& materials, bool lowQuality, Random* random);

    // True once the picture has faded to white, about 61.5 s after the first frame.
    bool update(double time) override;
    SceneView view() override { return sceneView; }

    // The choreography's clocks, the camera, the veil, the twist's angle as last set, and the
    // points once the jitter has moved them (empty while they rest where they were built).
    struct State {
        BridgeChoreography::State show;
        Camera camera;
        MeshValues overlay;
        Vec4 twist;
        std::vector<float> points;
    };
    State state() const;
    void restore(const State& state);

    Node bridge;  // carries the point cloud

private:
    SceneView sceneView;
    SkyBox sky;
    Node root;
    Object ground;
    Node groundNode;
    Object strip;
    Node stripNode;
    Object cloud;
    std::vector<float> pointsAtRest;
    Light keyLight;
    Node keyLightNode;
    Object overlay;
    std::optional<BridgeChoreography> choreography;
};

// The material that draws the bridge's points (drawn as GL_POINTS) through the high- or
// low-quality geometry stage, not yet added; its program is added to `materials`.
GLMaterial createBridgeMaterial(MaterialRegistry& materials, bool lowQuality);

// The bridge's points from the mesh file at `path`, scaled back to the demo's units, every
// `spacing` along its edges; orange.
Object createBridgeCloud(const char* path, float spacing, int materialId);
