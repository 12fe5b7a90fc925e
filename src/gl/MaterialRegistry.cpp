/*
 * Owns the materials, programs and GL textures, and defers every GL call to build(). add and
 * addProgram only store their argument and set pending; build then creates the missing GL programs
 * and uploads the pictures that textures still hold. Materials are addressed by 1-based ids into a
 * deque, so their addresses stay fixed. reloadPrograms and reloadPictures handle file changes
 * after a build, matching changed paths exactly against the names the programs and textures were
 * read from. The destructor body resets the current program before the members' handles delete the
 * GL objects.
 */
#include "gl/MaterialRegistry.h"

#include <algorithm>
#include <utility>

#include "gl/GL.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/Texture.h"
#include "image/ImageData.h"
#include "util/Assert.h"
#include "util/Log.h"

MaterialRegistry::MaterialRegistry(DataFolder data) : folder(std::move(data)) {}

MaterialRegistry::~MaterialRegistry() {
    // A program counts as built once its handle is non-empty, which init() only makes it on
    // success.
    const auto built = [](const std::unique_ptr<GLProgram>& p) { return !!p->glProgram; };
    if (std::none_of(programs.begin(), programs.end(), built)) return;  // GL was never used
    // A program still current would outlive its deletion until the context goes. So would,
    // on Mesa, the one made current after a program with a geometry stage: Mesa keeps it
    // for that stage until a program that has one is current again. Making such a program
    // current, then none, lets every program go when it is deleted.
    for (const std::unique_ptr<GLProgram>& program : programs) {
        if (built(program) && program->geometrySource) {
            program->use();
            break;
        }
    }
    glUseProgram(0);
}

int MaterialRegistry::add(GLMaterial material) {
    // The id is the index plus one, so the first material gets 1 and get() subtracts the one back.
    const int id = size();
    ASSERT_AS("id < maxRegisteredMaterials", id < maxMaterials);
    materials.push_back(std::move(material));
    // A new material may carry pictures still to upload, so the next build() must run.
    pending = true;
    return id + 1;
}

const GLMaterial* MaterialRegistry::get(int id) const {
    ASSERT(id > 0);
    ASSERT_AS("id <= numRegisteredMaterials", id <= size());
    return &materials[id - 1];
}

GLMaterial* MaterialRegistry::get(int id) {
    // Delegates to the const overload, so both overloads share its range asserts.
    return const_cast<GLMaterial*>(static_cast<const MaterialRegistry*>(this)->get(id));
}

GLProgram* MaterialRegistry::addProgram(std::unique_ptr<GLProgram> program) {
    programs.push_back(std::move(program));
    pending = true;
    return programs.back().get();
}

void MaterialRegistry::keep(TextureHandle texture) { textures.push_back(std::move(texture)); }

void MaterialRegistry::build() {
    // pending is cleared first, so repeated calls with nothing added do no work.
    if (!pending) return;
    pending = false;
    for (const std::unique_ptr<GLProgram>& program : programs)
        if (!program->glProgram) buildProgramOrExit(*program);
    for (GLMaterial& material : materials) {
        for (int i = 0; i < material.numTextures; ++i) {
            Texture& texture = material.textures[i];
            // A null picture means the texture was uploaded by an earlier build or never had a
            // picture.
            if (texture.picture == nullptr) continue;
            textures.push_back(uploadTexture(*texture.picture, texture.edge));
            texture.textureId = textures.back().get();
            // Dropping the picture frees the pixels and marks the texture as uploaded; the handle
            // in textures keeps the GL texture alive.
            texture.picture.reset();
            if (!texture.quiet)
                LOG_INFO("Assigned %s to texture ID %d", texture.textureFileName.c_str(),
                         texture.textureId);
        }
    }
}

MaterialRegistry::ProgramReload MaterialRegistry::reloadPrograms(
    const std::vector<std::string>& changedFiles) {
    ProgramReload reload;
    for (const std::unique_ptr<GLProgram>& program : programs) {
        const std::vector<std::string> files = program->files();
        // A program is rebuilt when any of its files, includes too, equals an entry of
        // changedFiles exactly; paths are compared as plain strings.
        const bool touched = std::any_of(files.begin(), files.end(), [&](const std::string& file) {
            return std::find(changedFiles.begin(), changedFiles.end(), file) != changedFiles.end();
        });
        if (!touched) continue;
        std::string error;
        // The reload reads from the registry's own folder; on failure the program keeps its old GL
        // program.
        if (program->reload(folder, error)) {
            reload.rebuilt.push_back(program.get());
        } else {
            reload.failed.emplace_back(program.get(), error);
        }
    }
    return reload;
}

std::vector<std::string> MaterialRegistry::reloadPictures(
    const std::vector<std::string>& changedFiles) {
    std::vector<std::string> errors;
    std::vector<uint32_t> uploaded;
    for (GLMaterial& material : materials) {
        for (int i = 0; i < material.numTextures; ++i) {
            Texture& texture = material.textures[i];
            const std::string& path = texture.textureFileName;
            if (std::find(changedFiles.begin(), changedFiles.end(), path) == changedFiles.end())
                continue;
            // Several materials may share one texture id; the uploaded list makes each texture get
            // the new picture only once per call.
            if (std::find(uploaded.begin(), uploaded.end(), texture.textureId) == uploaded.end()) {
                // Asks for four channels to match the RGBA upload; a null data pointer marks a
                // picture that did not decode.
                const ImageData picture = loadImage(folder.path(path).c_str(), 4);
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
