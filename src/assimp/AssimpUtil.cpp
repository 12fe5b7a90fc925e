/*
 * Turns the first mesh of a model file into an Object. importMesh reads the file through Assimp,
 * reports extra meshes and oversized counts, and passes mesh 0 to convertMesh. convertMesh copies
 * the positions and triangle indices into 16-bit storage and makes every colour white.
 */
#include "assimp/AssimpUtil.h"

#include <assimp/Importer.hpp>
#include <assimp/mesh.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <climits>
#include <string>

#include "object/Object.h"
#include "util/Assert.h"
#include "util/Log.h"

Object importMesh(const char* path) {
    Assimp::Importer importer;
    // Triangulate guarantees the three-index faces that convertMesh asserts, and
    // PreTransformVertices bakes the node transforms into the positions.
    const aiScene* scene = importer.ReadFile(
        path, aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices | aiProcess_Triangulate |
                  aiProcess_PreTransformVertices | aiProcess_SortByPType);
    if (scene == nullptr) LOG_FATAL("Failed to import %s", path);
    ASSERT(scene->HasMeshes());
    if (scene->mNumMeshes > 1) {
        LOG_ERROR("scene has %d meshes, didn't expect that", scene->mNumMeshes);
        LOG_ERROR("%s: only its first mesh is used", path);
    }
    const aiMesh* mesh = scene->mMeshes[0];
    // Logged here, with the path, so the file is named before convertMesh's assertion on the same
    // counts.
    if (mesh->mNumVertices > 65535 || mesh->mNumFaces > 65535)
        LOG_ERROR("%s has %u vertices and %u faces; an object holds at most 65535 of each", path,
                  mesh->mNumVertices, mesh->mNumFaces);
    return convertMesh(mesh, 0);  // the importer frees the scene
}

Object convertMesh(const aiMesh* aiM, int maxVertices) {
    // A maxVertices of 0 becomes INT_MAX, so the min keeps the mesh's own count. For example, 100
    // on a 300-vertex mesh keeps 100.
    const unsigned limit = maxVertices == 0 ? INT_MAX : static_cast<unsigned>(maxVertices);
    ASSERT(aiM->HasPositions() && aiM->HasFaces());
    const unsigned numVertices = std::min(limit, aiM->mNumVertices);
    // Counts are stored in 16 bits; a larger mesh would wrap into a corrupt object.
    ASSERT(numVertices <= 65535 && aiM->mNumFaces <= 65535);
    Object o(static_cast<uint16_t>(numVertices), static_cast<uint16_t>(aiM->mNumFaces));
    for (unsigned i = 0; i < o.numVertices; ++i) {
        const aiVector3D& v = aiM->mVertices[i];
        // Positions get w = 1 because they are points.
        o.setVertex(static_cast<int>(i), Vec4(v.x, v.y, v.z, 1));
    }
    // Face k fills triangles[3k] to triangles[3k+2].
    for (unsigned k = 0; k < o.numTriangles; ++k) {
        const aiFace& aiF = aiM->mFaces[k];
        ASSERT(aiF.mNumIndices == 3);
        for (int corner = 0; corner < 3; ++corner)
            o.triangles[3 * k + corner] = static_cast<uint16_t>(aiF.mIndices[corner]);
    }
    o.setAllColours(Vec4(1, 1, 1, 1));
    return o;
}
