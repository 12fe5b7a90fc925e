#pragma once

#include <memory>

#include "scene/Scene.h"
#include "scene/bridge/BridgeChoreography.h"

struct GLMaterial;
struct Node;
struct Object;

// The closing scene: a bridge from the mesh file, drawn as a cloud of points strung along
// the mesh's edges through a program with a geometry stage, standing over a wide blue
// ground under the clear sky with one light and a thin grey strip. A scripted camera
// flight carries the view around and through it; the points twist, jitter and finally
// burst while the picture fades to white, after which the demo ends.
class GeomShaderTestScene : public Scene {
public:
    // Needs a current GL context. `lowQuality` picks the cheaper geometry stage and a
    // 1.5 times coarser point spacing.
    explicit GeomShaderTestScene(bool lowQuality);

    // True once the picture has faded to white, about 61.5 s after the first frame.
    bool update(double time) override;
    SceneView view() override { return sceneView; }

    Node* bridge = nullptr;  // carries the point cloud

private:
    SceneView sceneView;
    std::unique_ptr<BridgeChoreography> choreography;
};

// The material that draws the bridge's points (drawn as GL_POINTS) through the high- or
// low-quality geometry stage; unregistered. A program that does not build ends the program.
GLMaterial* createBridgeMaterial(bool lowQuality);

// The bridge's points from the mesh file at `path`, scaled to a quarter, every `spacing`
// along its edges; orange, each point's twist angle (the colour's fourth component) 0.
Object* createBridgeCloud(const char* path, float spacing, int materialId);

// The first mesh of a model file as an Object with positions, triangles and white
// colours. A file that cannot be imported ends the program.
Object* importMesh(const char* path);

// Points every `spacing` along each distinct edge of a triangle object, in triangle order:
// an edge met again (either way round) adds nothing, an edge shorter than the spacing adds
// nothing, and an edge's end point is left to the edge that starts there. An edge between
// vertices 1 and 2 never adds points. More points than an object can hold end the program
// with an error naming `meshName`.
Object* createEdgePointCloud(const Object& mesh, float spacing, const char* meshName);
