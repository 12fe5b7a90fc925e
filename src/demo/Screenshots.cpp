/*
 * Saves screenshots as PNG files in one folder. The constructor resolves that folder to an
 * absolute path once, and the program ends when a folder named cannot be used. save encodes the
 * picture, then tries the names that name gives for counts 1, 2, 3 and on. Each try goes through
 * writeNewFile, whose exclusive create never overwrites a file that is already there.
 */
#include "demo/Screenshots.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "image/ImageData.h"
#include "util/DemoClock.h"
#include "util/Log.h"

namespace fs = std::filesystem;

namespace {

// The folder as an absolute path; a folder named must be one the program can write in.
std::string absoluteFolder(const char* folder) {
    std::error_code error;
    // With no folder named, failing to read the current folder falls back to a relative "."
    // instead of ending the program.
    if (folder == nullptr) {
        const fs::path current = fs::current_path(error);
        return error ? "." : current.string();
    }
    // canonical fails on a path that does not exist, so the directory and write checks run only on
    // a resolved path.
    const fs::path path = fs::canonical(folder, error);
    if (!error && !fs::is_directory(path, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (!error && access(path.c_str(), W_OK) != 0)
        error = std::error_code(errno, std::generic_category());
    if (error) LOG_FATAL("Cannot save screenshots in %s: %s", folder, error.message().c_str());
    return path.string();
}

// Writes `bytes` into a new file `path`; false with errno set when it cannot, or when the file
// is there already (EEXIST). A file left half-written is removed.
bool writeNewFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    // O_EXCL makes the open fail with EEXIST when the name is taken, and save then tries the next
    // count.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    size_t written = 0;
    // A write cut short by a signal is retried, and a short write goes on from the byte it stopped
    // at.
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // When errno is 0 after the writes stop early, the failure is reported as EIO.
    const int writeError = written == bytes.size() ? 0 : (errno != 0 ? errno : EIO);
    const bool closed = close(fd) == 0;
    if (writeError == 0 && closed) return true;
    const int error = writeError != 0 ? writeError : errno;
    // The error is kept before unlink, which may change errno, so the caller sees the write's or
    // the close's error.
    unlink(path.c_str());
    errno = error;
    return false;
}

}  // namespace

Screenshots::Screenshots(const char* folder) : folder(absoluteFolder(folder)) {}

std::string Screenshots::name(double time, int count) {
    const long millis = DemoClock::landingMillis(time);
    char text[48];
    if (count == 1)
        std::snprintf(text, sizeof text, "velkaro-%03ld.%03ld.png", millis / 1000, millis % 1000);
    else
        std::snprintf(text, sizeof text, "velkaro-%03ld.%03ld-%d.png", millis / 1000, millis % 1000,
                      count);
    return text;
}

std::string Screenshots::save(const ImageData& picture, double time) const {
    const std::vector<unsigned char> png = encodePng(picture);
    if (png.empty()) {
        LOG_ERROR("Cannot encode a %dx%d screenshot", picture.width, picture.height);
        return "";
    }
    // Counts only go up, so the first free name is taken; any error other than a name in use ends
    // the search.
    for (int count = 1;; ++count) {
        const std::string path = folder + "/" + name(time, count);
        if (writeNewFile(path, png)) return path;
        if (errno != EEXIST) {
            LOG_ERROR("Cannot save the screenshot %s: %s", path.c_str(), std::strerror(errno));
            return "";
        }
    }
}
