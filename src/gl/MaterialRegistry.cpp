#include "gl/MaterialRegistry.h"

#include <algorithm>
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

ProgramReload reloadPrograms(const std::vector<std::string>& changedFiles) {
    ProgramReload reload;
    for (const std::unique_ptr<GLProgram>& program : programs) {
        const std::vector<std::string> files = program->files();
        const bool touched = std::any_of(files.begin(), files.end(), [&](const std::string& file) {
            return std::find(changedFiles.begin(), changedFiles.end(), file) != changedFiles.end();
        });
        if (!touched) continue;
        std::string error;
        if (program->reload(error)) {
            reload.rebuilt.push_back(program.get());
        } else {
            reload.failed.emplace_back(program.get(), error);
        }
    }
    return reload;
}

void clearMaterialRegistry() {
    materials.clear();
    programs.clear();
}
