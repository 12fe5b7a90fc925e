#include "gl/MaterialRegistry.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/Texture.h"
#include "image/ImageData.h"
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

std::vector<std::string> reloadPictures(const std::vector<std::string>& changedFiles) {
    std::vector<std::string> errors;
    std::vector<uint32_t> uploaded;
    for (GLMaterial& material : materials) {
        for (int i = 0; i < material.numTextures; ++i) {
            Texture& texture = material.textures[i];
            const std::string& path = texture.textureFileName;
            if (std::find(changedFiles.begin(), changedFiles.end(), path) == changedFiles.end())
                continue;
            if (std::find(uploaded.begin(), uploaded.end(), texture.textureId) == uploaded.end()) {
                const ImageData picture = loadImage(path.c_str(), 4);
                if (picture.data() == nullptr) {
                    errors.push_back(path + " does not decode: the picture stays as it was");
                    continue;
                }
                replaceTexturePicture(texture.textureId, picture);
                uploaded.push_back(texture.textureId);
            }
        }
    }
    return errors;
}

void clearMaterialRegistry() {
    materials.clear();
    programs.clear();
}
