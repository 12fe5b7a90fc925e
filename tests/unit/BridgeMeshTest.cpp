// The bridge mesh as the last scene imports it (Assimp with the scene's post-processing)
// and turns it into points strung along its edges.

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "scene/bridge/BridgeModel.h"

namespace {

constexpr unsigned importFlags = aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices |
                                 aiProcess_Triangulate | aiProcess_PreTransformVertices |
                                 aiProcess_SortByPType;
constexpr float sceneScale = 1 / BridgeModel::fileScale;

// The points of the scene's edge point cloud: every distinct edge, first seen in face
// order, strung with points `spacing` apart from its start (the end point left to the
// next edge). The key of the edge (1, 2) is taken before any face, so that edge never
// carries points.
long edgePointCount(const aiMesh& mesh, float spacing) {
    std::unordered_set<uint32_t> lines{(1u << 16) | 2u};
    long points = 0;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        for (int e = 0; e < 3; ++e) {
            const uint32_t a = mesh.mFaces[f].mIndices[e], b = mesh.mFaces[f].mIndices[(e + 1) % 3];
            if (!lines.insert(a * 65536 + b).second || !lines.insert(b * 65536 + a).second)
                continue;
            const aiVector3D d = (mesh.mVertices[b] - mesh.mVertices[a]) * sceneScale;
            const int n = static_cast<int>(d.Length() / spacing);
            if (n >= 1) points += n;
        }
    return points;
}

class BridgeMesh : public ::testing::Test {
protected:
    void SetUp() override {
        scene = importer.ReadFile("data/ggbsimple.obj", importFlags);
        ASSERT_TRUE(scene != nullptr) << importer.GetErrorString();
        ASSERT_EQ(1u, scene->mNumMeshes);
        mesh = scene->mMeshes[0];
    }

    Assimp::Importer importer;
    const aiScene* scene = nullptr;
    const aiMesh* mesh = nullptr;
};

TEST_F(BridgeMesh, IsOneTriangleMeshWithinTheSixteenBitLimits) {
    EXPECT_LE(mesh->mNumVertices, 65535u);
    EXPECT_LE(mesh->mNumFaces, 65535u);
    EXPECT_EQ(aiPrimitiveType_TRIANGLE, mesh->mPrimitiveTypes);
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        ASSERT_EQ(3u, face.mNumIndices);
        // No degenerate corners: every tool reads these as triangles.
        EXPECT_TRUE(face.mIndices[0] != face.mIndices[1] && face.mIndices[1] != face.mIndices[2] &&
                    face.mIndices[2] != face.mIndices[0])
            << "face " << f;
    }
}

TEST_F(BridgeMesh, EdgePointCloudFitsAtBothSpacings) {
    const long fine = edgePointCount(*mesh, BridgeModel::pointSpacing);
    const long coarse = edgePointCount(*mesh, BridgeModel::lowQualitySpacing);
    RecordProperty("points005", static_cast<int>(fine));
    RecordProperty("points0075", static_cast<int>(coarse));
    EXPECT_LE(fine, 65535);
    // Enough points to read as a structure, and the coarse spacing about two thirds.
    EXPECT_GE(fine, 25000);
    EXPECT_NEAR(coarse / static_cast<double>(fine), 2.0 / 3.0, 0.1);
    std::printf("bridge: %u vertices, %u faces, %ld points and %ld with the low quality\n",
                mesh->mNumVertices, mesh->mNumFaces, fine, coarse);
}

TEST_F(BridgeMesh, RunsAlongZAboveTheWaterWithItsDeckUnderTheRoadStrip) {
    aiVector3D lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
    for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
        const aiVector3D p = mesh->mVertices[i] * sceneScale;
        lo.x = std::fmin(lo.x, p.x);
        lo.y = std::fmin(lo.y, p.y);
        lo.z = std::fmin(lo.z, p.z);
        hi.x = std::fmax(hi.x, p.x);
        hi.y = std::fmax(hi.y, p.y);
        hi.z = std::fmax(hi.z, p.z);
    }
    EXPECT_NEAR(-11.0f, lo.z, 0.75f);
    EXPECT_NEAR(11.0f, hi.z, 0.75f);
    EXPECT_NEAR(BridgeModel::centreX, 0.5f * (lo.x + hi.x), 0.01f);
    EXPECT_LT(hi.x - lo.x, 1.5f);
    EXPECT_GE(lo.y, 0.0f);  // nothing below the water plane
    EXPECT_GT(hi.y, 2.0f);  // towers well above the deck

    // The deck top runs the whole length at the road strip's height: some vertex lies
    // within 5 mm of it beside the strip in every metre-long stretch.
    for (int stretch = -11; stretch < 11; ++stretch) {
        bool found = false;
        for (unsigned i = 0; i < mesh->mNumVertices && !found; ++i) {
            const aiVector3D p = mesh->mVertices[i] * sceneScale;
            found = p.z >= stretch && p.z < stretch + 1 &&
                    std::fabs(p.y - BridgeModel::deckTop) < 0.005f &&
                    std::fabs(p.x - BridgeModel::centreX) < 0.25f;
        }
        EXPECT_TRUE(found) << "no deck between z = " << stretch << " and " << stretch + 1;
    }
}

}  // namespace
