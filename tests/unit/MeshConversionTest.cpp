/*
 * Tests for importing mesh files through Assimp into an Object, and for convertMesh on aiMesh
 * structures built by hand. writeObj puts OBJ and MTL text into a temporary folder so that
 * importMesh reads real files, and setMesh fills an aiMesh with positions along x and the given
 * faces. The import tests check triangulation, what is left out, the log for an extra mesh and the
 * fatal exit on a missing file. The convert tests check the vertex limit and the assertions that
 * reject bad meshes.
 */
#include <assimp/mesh.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "assimp/AssimpUtil.h"
#include "object/Object.h"
#include "support/CapturedStdout.h"
#include "support/StdoutToStderr.h"

namespace {

std::string writeObj(const std::string& name, const std::string& text) {
    // The file goes under the system temp directory, in a folder created when missing, and an
    // existing file of the same name is overwritten.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velkaro-mesh";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    // The temporary ofstream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(path) << text;
    return path;
}

TEST(ImportMesh, QuadFaceArrivesAsTwoTrianglesWithPositionsAndWhiteColoursOnly) {
    const Object o = importMesh(writeObj("quad.obj",
                                         "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\nvt 0 0\n"
                                         "f 1/1/1 2/1/1 3/1/1 4/1/1\n")
                                    .c_str());
    // The quad face is split into two triangles over the same four vertices, so all six indices
    // must be below 4.
    EXPECT_EQ(4, o.numVertices);
    EXPECT_EQ(2, o.numTriangles);
    for (int i = 0; i < 6; ++i) EXPECT_LT(o.triangles[i], 4);
    for (int i = 0; i < 4; ++i) {
        // Each position gets w = 1, and each vertex colour is opaque white.
        EXPECT_EQ(1, o.vertex(i).w);
        EXPECT_EQ(1, o.colour(i).x);
        EXPECT_EQ(1, o.colour(i).w);
    }
    // Everything else the file carries is left out.
    EXPECT_TRUE(o.normals.empty());
    EXPECT_TRUE(o.texCoords.empty());
    EXPECT_FALSE(o.meshSpaceTransform);
    EXPECT_TRUE(o.meshSpaceTransformOffsets.empty());
    EXPECT_EQ(-1, o.materialId);
}

TEST(ImportMesh, ASecondMeshIsReportedWithItsFileAndOnlyTheFirstKept) {
    // Two materials keep the pre-transform step from merging the objects.
    writeObj("two.mtl", "newmtl a\nKd 1 0 0\nnewmtl b\nKd 0 1 0\n");
    const std::string path =
        writeObj("two.obj",
                 "mtllib two.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 5 5\nv 6 5 5\nv 5 6 5\nv 6 6 5\n"
                 "usemtl a\nf 1 2 3\nusemtl b\nf 4 5 6\nf 5 7 6\n");
    CapturedStdout captured;
    const Object o = importMesh(path.c_str());
    const std::string log = captured.text();
    // Both log lines must appear: one for the scene's two meshes and one naming the file. Only the
    // first mesh is kept, the triangle with x at most 1, not the pair of triangles at x 5 to 6.
    EXPECT_NE(log.find("ERROR: scene has 2 meshes, didn't expect that"), std::string::npos) << log;
    EXPECT_NE(log.find("ERROR: " + path + ": only its first mesh is used"), std::string::npos)
        << log;
    EXPECT_EQ(o.numVertices, 3);
    EXPECT_EQ(o.numTriangles, 1);
    for (int i = 0; i < 3; ++i) EXPECT_LE(o.vertex(i).x, 1.0f);
}

TEST(ImportMesh, AnUnreadableFileIsFatal) {
    // importMesh ends the process with code 1. EXPECT_EXIT matches its pattern against stderr,
    // which is why the call is wrapped in ON_STDERR.
    EXPECT_EXIT(ON_STDERR(importMesh("no/such/mesh.obj")), testing::ExitedWithCode(1),
                "ERROR: Failed to import no/such/mesh.obj");
}

// Fills `mesh` with `numVertices` positions along x and the faces given.
void setMesh(aiMesh& mesh, unsigned numVertices,
             std::initializer_list<std::initializer_list<unsigned>> faces) {
    mesh.mNumVertices = numVertices;
    // The arrays are allocated with new[] so that the aiMesh and aiFace destructors, which
    // delete[] them, release them when the test's mesh goes out of scope.
    mesh.mVertices = new aiVector3D[numVertices];
    // Vertex i sits at (i, 1, 0), so a vertex's x tells which index it came from.
    for (unsigned i = 0; i < numVertices; ++i) mesh.mVertices[i] = aiVector3D(i, 1, 0);
    mesh.mNumFaces = static_cast<unsigned>(faces.size());
    mesh.mFaces = new aiFace[faces.size()];
    aiFace* face = mesh.mFaces;
    for (const auto& corners : faces) {
        face->mNumIndices = static_cast<unsigned>(corners.size());
        face->mIndices = new unsigned[corners.size()];
        std::copy(corners.begin(), corners.end(), face->mIndices);
        ++face;
    }
}

TEST(ConvertMesh, VertexLimitCutsThePositionsButKeepsTheFaces) {
    aiMesh mesh;
    setMesh(mesh, 4, {{0, 1, 2}, {0, 2, 3}});
    // A limit of 3 keeps only the first three positions while both faces stay: triangles[5] still
    // holds 3, the second face's last index.
    const Object o = convertMesh(&mesh, 3);
    EXPECT_EQ(3, o.numVertices);
    EXPECT_EQ(2, o.numTriangles);
    EXPECT_EQ(3, o.triangles[5]);
    EXPECT_EQ(2, o.vertex(2).x);
}

TEST(ConvertMeshDeath, MeshesMustHavePositionsFacesAndTriangles) {
    aiMesh empty;
    // A default aiMesh has neither positions nor faces. The death patterns are the failed
    // assertion texts, so the regex escapes the parentheses.
    EXPECT_DEATH(convertMesh(&empty, 0), "aiM->HasPositions\\(\\) && aiM->HasFaces\\(\\)");

    aiMesh quad;
    setMesh(quad, 4, {{0, 1, 2, 3}});
    // A face with four indices trips the triangle check, and the pattern also requires the source
    // path in the message.
    EXPECT_DEATH(convertMesh(&quad, 0), "aiF.mNumIndices == 3.*assimp/AssimpUtil");

    aiMesh large;
    setMesh(large, 65536, {{0, 1, 2}});
    // With a limit of 0 all 65536 vertices are kept, one more than the 65535 allowed. A limit of
    // 65535 cuts them to fit.
    EXPECT_DEATH(convertMesh(&large, 0), "numVertices <= 65535");
    // Within the limit once the caller cuts the vertices.
    EXPECT_EQ(convertMesh(&large, 65535).numVertices, 65535);
}

}  // namespace
