#pragma once

#include <memory>
#include <string>
#include <vector>

struct GLMaterial;
struct GLProgram;

// The one registry of what the demo draws with: every material, and every program that a
// material or the sky draws with, kept from their registration until the process ends
// (the GL tests empty it between tests). Objects name materials by 1-based ids, -1 naming
// none; what a program was built from (GLProgram::files) stays with it, so that all of
// them can be found in one place. Main thread only.
constexpr int maxRegisteredMaterials = 128;

// Keeps the material and returns its id, the next from 1 upward; asserts that fewer than
// maxRegisteredMaterials were registered before.
int registerMaterial(const GLMaterial& material);
// Asserts that `id` names a registered material.
GLMaterial* getMaterial(int id);
int numRegisteredMaterials();

// Keeps the program for as long as the materials that point to it, and returns where.
GLProgram* registerProgram(std::unique_ptr<GLProgram> program);

// What reloadPrograms did: the programs rebuilt, and those that failed with what failed
// (the file and line first where the compiler names one).
struct ProgramReload {
    std::vector<const GLProgram*> rebuilt;
    std::vector<std::pair<const GLProgram*, std::string>> failed;
};
// Rebuilds every registered program built from one of `changedFiles` (shader files, includes
// too), in registration order; each that fails keeps drawing as before.
ProgramReload reloadPrograms(const std::vector<std::string>& changedFiles);

// Uploads again every registered material's texture loaded from one of `changedFiles`
// (pictures read at start-up, such as data/kp.png), into the texture it had, so every
// material that samples it sees the new picture. Returns one line per picture that does not
// decode; its texture keeps its picture.
std::vector<std::string> reloadPictures(const std::vector<std::string>& changedFiles);

// Forgets every material and program (for tests that build their scenes afresh).
void clearMaterialRegistry();
