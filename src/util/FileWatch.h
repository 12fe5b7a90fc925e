#pragma once

#include <string>
#include <vector>

class DataFolder;

// Watches folders for files written or moved into them (inotify), without blocking: an
// editor that saves in place and one that writes a copy and renames it both count.
class FileWatch {
public:
    // Watches each folder of `folders`, named inside `data` (not their subfolders); one
    // that cannot be watched is logged and left out.
    FileWatch(const DataFolder& data, const std::vector<std::string>& folders);
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // The files changed since the last call, each once, as "<folder>/<name>"; empty when
    // none (or when nothing could be watched).
    std::vector<std::string> changes();

private:
    int descriptor = -1;
    std::vector<std::pair<int, std::string>> watches;  // watch descriptor, folder
};
