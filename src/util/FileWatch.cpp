/*
 * Sets up one nonblocking inotify descriptor with one watch per folder; changes then drains every
 * pending event and maps each watch descriptor back to its folder name. A failed init leaves
 * descriptor at -1, which makes changes return nothing and the destructor skip close.
 */
#include "util/FileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "util/DataFolder.h"
#include "util/Log.h"

FileWatch::FileWatch(const DataFolder& data, const std::vector<std::string>& folders) {
    descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0) {
        LOG_ERROR("Cannot watch files: %s", std::strerror(errno));
        return;
    }
    for (const std::string& folder : folders) {
        // Watched where the program reads it; changes are named as the readers name them.
        const int watch =
            inotify_add_watch(descriptor, data.path(folder).c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
        if (watch < 0) {
            LOG_ERROR("Cannot watch %s: %s", folder.c_str(), std::strerror(errno));
            continue;
        }
        watches.emplace_back(watch, folder);
    }
}

FileWatch::~FileWatch() {
    if (descriptor >= 0) close(descriptor);
}

std::vector<std::string> FileWatch::changes() {
    std::vector<std::string> changed;
    if (descriptor < 0) return changed;
    // The buffer is aligned for inotify_event so that events can be read in place.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = read(descriptor, buffer, sizeof buffer);
        if (length <= 0) break;  // EAGAIN: nothing more for now
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // len counts the name together with its padding, so this step lands on the next event.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // An event with no name concerns the watched folder itself, not a file in it.
            if (event->len == 0) continue;
            const auto folder = std::find_if(watches.begin(), watches.end(),
                                             [&](const auto& w) { return w.first == event->wd; });
            if (folder == watches.end()) continue;
            const std::string path = folder->second + "/" + event->name;
            // A file saved twice between calls is reported only once.
            if (std::find(changed.begin(), changed.end(), path) == changed.end())
                changed.push_back(path);
        }
    }
    return changed;
}
