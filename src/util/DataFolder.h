#pragma once

#include <string>
#include <utility>
#include <vector>

// The folder the demo reads its files from. Its data/ and glsl/ hold the music, the
// pictures, the mesh, the font and the shaders, each under the name its reader gives it
// ("data/dither3.ogg", "glsl/General.vertex.glsl"). The program chooses the folder once at
// start-up and hands it to what reads files; a folder made without one (the tests) reads
// names from the working folder.
class DataFolder {
public:
    DataFolder() = default;
    explicit DataFolder(std::string folder) : folder(std::move(folder)) {}

    // Where the file `name` is read: inside the folder; the name itself for the working
    // folder or when it is absolute.
    std::string path(const std::string& name) const;

    // The folders to look in, in order: `chosen` (VELKARO_DATA) alone when it is set and not
    // empty; else the program's own folder (a build tree) and then `installed`, relative to it
    // (an install's ../share/velkaro). Every folder is absolute and without "..".
    static std::vector<std::string> searchPath(const char* chosen, const std::string& programFolder,
                                               const std::string& installed);

    // The running program's file, symbolic links resolved.
    static std::string programFile();

    // The folder of the running program's file, symbolic links resolved.
    static std::string programFolder();

    // The first of `files` that `folder` does not hold, or an empty name when it holds them all.
    static std::string firstMissing(const std::string& folder,
                                    const std::vector<std::string>& files);

    // The first of `folders` that holds every one of `files`, or an empty name when none does.
    static std::string find(const std::vector<std::string>& folders,
                            const std::vector<std::string>& files);

    // The first of `folders` that holds every one of `files`. When none does, the program ends
    // with status 1 and one message naming each folder and what it lacks.
    static std::string choose(const std::vector<std::string>& folders,
                              const std::vector<std::string>& files);

private:
    std::string folder;  // empty: the working folder
};
