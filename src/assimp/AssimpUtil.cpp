#include "assimp/AssimpUtil.h"

#include <assimp/mesh.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "object/Object.h"
#include "util/Assert.h"

Object* convertMesh(const aiMesh* aiM, int maxVertices) {
    const unsigned limit = maxVertices == 0 ? INT_MAX : static_cast<unsigned>(maxVertices);
    ASSERT(aiM->HasPositions() && aiM->HasFaces());
    const unsigned numVertices = std::min(limit, aiM->mNumVertices);
    // Counts are stored in 16 bits; a larger mesh would wrap into a corrupt object.
    ASSERT(numVertices <= 65535 && aiM->mNumFaces <= 65535);
    // Owned here until it is whole, so that a face that fails its check in the fuzz
    // build, where assertions throw, does not leave the object behind.
    auto o = std::make_unique<Object>(static_cast<uint16_t>(numVertices),
                                      static_cast<uint16_t>(aiM->mNumFaces));
    for (unsigned i = 0; i < o->numVertices; ++i) {
        const aiVector3D& v = aiM->mVertices[i];
        float* p = o->positions + 4 * i;
        p[0] = v.x;
        p[1] = v.y;
        p[2] = v.z;
        p[3] = 1;
    }
    for (unsigned k = 0; k < o->numTriangles; ++k) {
        const aiFace& aiF = aiM->mFaces[k];
        ASSERT(aiF.mNumIndices == 3);
        for (int corner = 0; corner < 3; ++corner)
            o->triangles[3 * k + corner] = static_cast<uint16_t>(aiF.mIndices[corner]);
    }
    o->setAllColours(Vec4(1, 1, 1, 1));
    return o.release();
}
