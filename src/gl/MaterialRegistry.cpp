#include "gl/MaterialRegistry.h"

#include <deque>
#include <vector>

#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "util/Assert.h"

namespace {

// A deque keeps its elements where they are as it grows: the ids' pointers stay valid.
std::deque<GLMaterial> materials;
std::vector<std::unique_ptr<GLProgram>> programs;

}  // namespace

int registerMaterial(const GLMaterial& material) {
    const int id = static_cast<int>(materials.size());
    ASSERT(id < maxRegisteredMaterials);
    materials.push_back(material);
    return id + 1;
}

GLMaterial* getMaterial(int id) {
    ASSERT(id > 0);
    ASSERT_AS("id <= numRegisteredMaterials", id <= numRegisteredMaterials());
    return &materials[id - 1];
}

int numRegisteredMaterials() { return static_cast<int>(materials.size()); }

GLProgram* registerProgram(std::unique_ptr<GLProgram> program) {
    programs.push_back(std::move(program));
    return programs.back().get();
}

void clearMaterialRegistry() {
    materials.clear();
    programs.clear();
}
