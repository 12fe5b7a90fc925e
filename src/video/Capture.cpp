#include "video/Capture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "util/DemoClock.h"
#include "util/Log.h"
#include "video/CaptureProgress.h"

extern char** environ;

namespace {

// Wraps a word in single quotes unless it consists only of characters the shell leaves alone.
std::string shellQuote(const std::string& word) {
    bool plain = !word.empty() && word.find_first_not_of(
                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                      "0123456789_-+=/.,:@%") == std::string::npos;
    if (plain) return word;
    std::string quoted = "'";
    for (char c : word) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Whether `file` can be written: an existing file writable, or a new one in a writable
// folder. Returns 0 or the reason as an errno value. Asked before the encoder starts, so
// that a folder on a read-only disk or a name that is a folder is reported at once, in
// words, instead of as an encoder that went away at the first frame.
int writableReason(const char* file) {
    struct stat status;
    if (stat(file, &status) == 0) {
        if (S_ISDIR(status.st_mode)) return EISDIR;
        return access(file, W_OK) == 0 ? 0 : errno;
    }
    if (errno != ENOENT) return errno;
    const std::string path = file;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    return access(folder.c_str(), W_OK) == 0 ? 0 : errno;
}

// Starts the encoder with a pipe to its standard input and its standard error on
// `errorFd` (or ours when -1); returns the write end or nullptr with errno set.
std::FILE* spawnWithPipe(const std::vector<std::string>& arguments, int errorFd, pid_t& pid) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return nullptr;
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    if (errorFd >= 0) posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    // A process group of its own: Ctrl-C on a terminal signals the whole foreground group,
    // and an encoder that stopped there would cut the video short while the demo still
    // writes frames. The encoder ends when its input does, after the demo's last frame.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (error != 0) {
        ::close(fds[1]);
        errno = error;
        return nullptr;
    }
    std::FILE* stream = fdopen(fds[1], "wb");
    // Unbuffered, so every frame reaches the encoder (or fails) inside its own write.
    if (stream) std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}

}  // namespace

const char* const Capture::presets[10] = {"ultrafast", "superfast", "veryfast", "faster",
                                          "fast",      "medium",    "slow",     "slower",
                                          "veryslow",  "placebo"};

Capture::Capture(int width, int height, std::FILE* pipe, int encoderPid,
                 std::unique_ptr<CaptureProgress> progress)
    : width(width),
      height(height),
      pipe(pipe),
      pixels(frameBytes()),
      encoderPid(encoderPid),
      progress(std::move(progress)) {}

Capture::~Capture() {
    if (pipe != nullptr) std::fclose(pipe);
}

std::vector<std::string> Capture::encoderArguments(int width, int height, const std::string& file,
                                                   const std::string& preset,
                                                   const std::string& encoder) {
    // -xerror: the encoder's exit status must tell whether the file is complete, and
    // without it a trailer or a last block that no longer fits on the disk is only logged.
    std::vector<std::string> arguments = {
        encoder,    "-xerror",
        "-r",       "60",
        "-f",       "rawvideo",
        "-pix_fmt", "rgba",
        "-s",       std::to_string(width) + "x" + std::to_string(height),
        "-i",       "-",
        "-threads", "0"};
    const bool uncompressed = file.size() >= 4 && file.compare(file.size() - 4, 4, ".y4m") == 0;
    const std::vector<std::string> codec =
        uncompressed ? std::vector<std::string>{"-y", "-vf", "vflip", "-pix_fmt", "yuv444p"}
                     : std::vector<std::string>{"-c:v",    "libx264", "-y",   "-vf", "vflip",
                                                "-preset", preset,    "-crf", "23"};
    arguments.insert(arguments.end(), codec.begin(), codec.end());
    // The file protocol prefix keeps "-x.mp4", "-" or "a:b.mp4" plain file names.
    arguments.push_back("file:" + file);
    return arguments;
}

std::string Capture::commandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& a : arguments) line += (line.empty() ? "" : " ") + shellQuote(a);
    return line;
}

std::unique_ptr<Capture> Capture::create(int width, int height, const char* file,
                                         const char* preset, const char* encoder) {
    if (!file) return nullptr;
    LOG_INFO("Will capture to %s", file);
    if (const int reason = writableReason(file))
        LOG_FATAL("Cannot write the capture file %s: %s", file, std::strerror(reason));
    std::vector<std::string> arguments = encoderArguments(width, height, file, preset, encoder);
    LOG_INFO("Using capture command: %s", commandLine(arguments).c_str());
    // On a terminal the status line takes the place of the encoder's own chatter.
    auto progress = isatty(STDERR_FILENO) ? std::make_unique<CaptureProgress>() : nullptr;
    pid_t pid = 0;
    std::FILE* pipe = spawnWithPipe(arguments, progress ? progress->encoderLogFd() : -1, pid);
    if (!pipe) LOG_FATAL("Failed to open pipe to capture command: %s", std::strerror(errno));
    return std::unique_ptr<Capture>(new Capture(width, height, pipe, pid, std::move(progress)));
}

double Capture::writeFrame() {
    // An encoder that has gone away must end the program with a message, not a SIGPIPE.
    // The signal stays blocked on the fatal path; the exit discards it.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    size_t written = std::fwrite(pixels.data(), frameBytes(), 1, pipe);
    if (written != 1) {
        if (progress) progress->finish(true);
        LOG_FATAL("Failed to write to capture pipe!");
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    time = DemoClock::next(time);
    if (progress) progress->frameDone(time);
    return time;
}

bool Capture::close() {
    std::fclose(pipe);
    pipe = nullptr;
    int status = 0;
    while (waitpid(encoderPid, &status, 0) < 0 && errno == EINTR) {
    }
    encoderStatus = status;
    const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (progress) progress->finish(!finished);
    if (!finished) {
        if (WIFSIGNALED(status)) {
            LOG_ERROR("Capture command was killed by signal %d", WTERMSIG(status));
        } else {
            LOG_ERROR("Capture command failed with exit status %d", WEXITSTATUS(status));
        }
    }
    return finished;
}
