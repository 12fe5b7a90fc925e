#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gl/GLHandle.h"
#include "gl/GLMaterial.h"
#include "util/DataFolder.h"

struct GLProgram;

// What the demo draws with: every material, every program a material or the sky draws with,
// and every texture they sample, each kept until the registry goes (with the renderer that
// owns it, before the context). Objects name materials by 1-based ids, -1 naming none: an
// id is the material's place in this registry alone, whatever else a process builds.
//
// Adding touches no GL: programs and pictures wait, read from the registry's data folder,
// until build() makes the GL programs and textures, so that scenes can be built, and
// played, without a context. What a program was built from (GLProgram::files) stays with
// it, so that the studio finds every program a changed file went into. Main thread only.
class MaterialRegistry {
public:
    static constexpr int maxMaterials = 128;

    // Reads shader files and pictures inside `data`.
    explicit MaterialRegistry(DataFolder data = DataFolder());
    ~MaterialRegistry();
    MaterialRegistry(const MaterialRegistry&) = delete;
    MaterialRegistry& operator=(const MaterialRegistry&) = delete;

    // Keeps the material and returns its id, the next from 1 upward; asserts that fewer
    // than maxMaterials were added before.
    int add(GLMaterial material);
    // Asserts that `id` names a material of this registry.
    GLMaterial* get(int id);
    const GLMaterial* get(int id) const;
    int size() const { return static_cast<int>(materials.size()); }

    // Keeps the program for as long as the materials that point to it, and returns where.
    // One not yet initialised is built by build().
    GLProgram* addProgram(std::unique_ptr<GLProgram> program);
    // Keeps a GL texture made outside the materials (the sky's cube map).
    void keep(TextureHandle texture);

    // Builds every program and uploads every texture added since the last build. A program
    // that does not build names its files and ends the process (status 1).
    void build();

    const DataFolder& data() const { return folder; }

    // What reloadPrograms did: the programs rebuilt, and those that failed with what failed
    // (the file and line first where the compiler names one).
    struct ProgramReload {
        std::vector<const GLProgram*> rebuilt;
        std::vector<std::pair<const GLProgram*, std::string>> failed;
    };
    // Rebuilds every program built from one of `changedFiles` (shader files, includes too),
    // in the order they were added; each that fails keeps drawing as before, and each
    // rebuilt one deletes the GL program it replaces.
    ProgramReload reloadPrograms(const std::vector<std::string>& changedFiles);
    // Uploads again every texture loaded from one of `changedFiles` (pictures read at
    // start-up, such as data/kp.png) into the texture it had, so every material that
    // samples it sees the new picture. Returns one line per picture that does not decode;
    // its texture keeps its picture.
    std::vector<std::string> reloadPictures(const std::vector<std::string>& changedFiles);

private:
    DataFolder folder;
    // A deque keeps its elements where they are as it grows: the ids' pointers stay valid.
    std::deque<GLMaterial> materials;
    std::vector<std::unique_ptr<GLProgram>> programs;
    std::vector<TextureHandle> textures;
    bool pending = false;  // something added since the last build
};
