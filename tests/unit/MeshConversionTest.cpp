#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "assimp/AssimpUtil.h"
#include "object/Object.h"

namespace {

// The post-processing the demo's importer asks for.
const unsigned importFlags = aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices |
                             aiProcess_Triangulate | aiProcess_PreTransformVertices |
                             aiProcess_SortByPType;

std::string writeObj(const std::string& name, const std::string& text) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velkaro-mesh";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
}

TEST(MeshConversion, QuadFaceArrivesAsTwoTrianglesWithWhiteColours) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(
        writeObj("quad.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n"), importFlags);
    ASSERT_NE(nullptr, scene);
    ASSERT_EQ(1u, scene->mNumMeshes);
    Object* o = convertMesh(scene->mMeshes[0], 0);
    EXPECT_EQ(4, o->numVertices);
    EXPECT_EQ(2, o->numTriangles);
    for (int i = 0; i < 6; ++i) EXPECT_LT(o->triangles[i], 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(1, o->positions[4 * i + 3]);
        for (int c = 0; c < 4; ++c) EXPECT_EQ(1, o->colours[4 * i + c]);
    }
    // Everything else the file might carry is left out.
    EXPECT_EQ(nullptr, o->normals);
    EXPECT_EQ(nullptr, o->texCoords);
    EXPECT_EQ(nullptr, o->meshSpaceTransform);
    EXPECT_EQ(nullptr, o->meshSpaceTransformOffsets);
    EXPECT_EQ(-1, o->materialId);
    delete o;
}

TEST(MeshConversion, OnlyTheGivenMeshOfATwoMeshFileIsConverted) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(
        writeObj("two.obj",
                 // Two materials keep the pre-transform step from merging the objects.
                 "o first\nusemtl red\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"
                 "o second\nusemtl blue\nv 5 5 5\nv 6 5 5\nv 5 6 5\nv 6 6 5\n"
                 "f 4 5 6\nf 5 7 6\n"),
        importFlags);
    ASSERT_NE(nullptr, scene);
    ASSERT_EQ(2u, scene->mNumMeshes);
    Object* o = convertMesh(scene->mMeshes[0], 0);
    EXPECT_EQ(3, o->numVertices);
    EXPECT_EQ(1, o->numTriangles);
    for (int i = 0; i < 12; ++i) EXPECT_LE(o->positions[i], 1.0f);
    delete o;
}

TEST(MeshConversion, VertexLimitCutsThePositionsButKeepsTheFaces) {
    aiMesh mesh;
    mesh.mNumVertices = 4;
    mesh.mVertices = new aiVector3D[4]{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh.mNumFaces = 2;
    mesh.mFaces = new aiFace[2];
    const unsigned corners[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int k = 0; k < 2; ++k) {
        mesh.mFaces[k].mNumIndices = 3;
        mesh.mFaces[k].mIndices = new unsigned[3]{corners[k][0], corners[k][1], corners[k][2]};
    }
    Object* o = convertMesh(&mesh, 3);
    EXPECT_EQ(3, o->numVertices);
    EXPECT_EQ(2, o->numTriangles);
    EXPECT_EQ(3, o->triangles[5]);
    EXPECT_EQ(1, o->positions[4 * 2 + 1]);
    delete o;
}

// Fills `mesh` with `numVertices` positions at the origin and the one face `face`.
void setOneFaceMesh(aiMesh& mesh, unsigned numVertices, std::initializer_list<unsigned> face) {
    mesh.mNumVertices = numVertices;
    mesh.mVertices = new aiVector3D[numVertices];
    mesh.mNumFaces = 1;
    mesh.mFaces = new aiFace[1];
    mesh.mFaces[0].mNumIndices = static_cast<unsigned>(face.size());
    mesh.mFaces[0].mIndices = new unsigned[face.size()];
    std::copy(face.begin(), face.end(), mesh.mFaces[0].mIndices);
}

TEST(MeshConversionDeath, MeshesMustHavePositionsFacesAndTriangles) {
    aiMesh empty;
    EXPECT_DEATH(convertMesh(&empty, 0), "aiM->HasPositions\\(\\) && aiM->HasFaces\\(\\)");

    aiMesh quad;
    setOneFaceMesh(quad, 4, {0, 1, 2, 3});
    EXPECT_DEATH(convertMesh(&quad, 0), "aiF.mNumIndices == 3.*assimp/AssimpUtil");

    aiMesh large;
    setOneFaceMesh(large, 65536, {0, 1, 2});
    EXPECT_DEATH(convertMesh(&large, 0), "numVertices <= 65535");
    // Within the limit once the caller cuts the vertices.
    delete convertMesh(&large, 65535);
}

}  // namespace
