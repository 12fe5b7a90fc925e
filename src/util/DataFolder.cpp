/*
 * Builds the list of candidate data folders and checks each for the demo's required files, ending
 * the program when none holds them all. The chosen folder then prefixes relative names through
 * path. choose relies on find and falls back on firstMissing to explain why each folder was
 * rejected.
 */
#include "util/DataFolder.h"

#include <filesystem>
#include <system_error>

#include "util/Log.h"

namespace fs = std::filesystem;

namespace {

std::string normal(const fs::path& folder) {
    // A relative folder is made absolute against the working folder, and ".." steps are removed
    // from the text alone, without following links.
    const fs::path full = fs::absolute(folder).lexically_normal();
    // "/tmp/data/" and "/tmp/data" name one folder, and the message names it once.
    return full.has_filename() ? full.string() : full.parent_path().string();
}

}  // namespace

std::vector<std::string> DataFolder::searchPath(const char* chosen,
                                                const std::string& programFolder,
                                                const std::string& installed) {
    // A folder the viewer names is the one meant: an incomplete one is not passed over
    // for another that may hold other files.
    if (chosen != nullptr && *chosen != '\0') return {normal(chosen)};
    // For example, a program folder "/opt/v/bin" with installed "../share/velkaro" gives
    // "/opt/v/bin" and then "/opt/v/share/velkaro".
    return {normal(programFolder), normal(fs::path(programFolder) / installed)};
}

std::string DataFolder::programFile() {
    std::error_code error;
    // /proc/self/exe is the Linux link to the running executable, and read_symlink returns its
    // target.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        LOG_FATAL("Cannot find the program's own file /proc/self/exe: %s", error.message().c_str());
    return program.string();
}

std::string DataFolder::programFolder() { return fs::path(programFile()).parent_path().string(); }

std::string DataFolder::firstMissing(const std::string& folder,
                                     const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        std::error_code error;
        // An error from the check counts as missing. An empty list of files returns empty, which
        // means the folder holds everything.
        if (!fs::is_regular_file(fs::path(folder) / file, error)) return file;
    }
    return "";
}

std::string DataFolder::find(const std::vector<std::string>& folders,
                             const std::vector<std::string>& files) {
    for (const std::string& folder : folders)
        if (firstMissing(folder, files).empty()) return folder;
    return "";
}

std::string DataFolder::choose(const std::vector<std::string>& folders,
                               const std::vector<std::string>& files) {
    const std::string found = find(folders, files);
    if (!found.empty()) return found;
    std::string lookedIn;
    for (const std::string& folder : folders) {
        const std::string missing = firstMissing(folder, files);
        std::error_code error;
        const std::string lacks =
            fs::is_directory(folder, error) ? "without " + missing : std::string("no such folder");
        lookedIn += (lookedIn.empty() ? "" : ", ") + folder + " (" + lacks + ")";
    }
    LOG_FATAL("No folder holds the demo's data/ and glsl/ (%zu files); looked in %s", files.size(),
              lookedIn.c_str());
}

std::string DataFolder::path(const std::string& name) const {
    // operator/ with an absolute name discards the folder, so absolute names come through
    // unchanged.
    return folder.empty() ? name : (fs::path(folder) / name).string();
}
