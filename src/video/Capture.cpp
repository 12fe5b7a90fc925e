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

void append(std::vector<std::string>& words, const std::vector<std::string>& more) {
    words.insert(words.end(), more.begin(), more.end());
}

// The audio filter that makes `length` seconds of the music from `start` seconds into it,
// exactly: the samples are numbered again by their count before they are cut, since the
// timestamps ffmpeg reads from an Ogg Vorbis file are off by hundreds of samples in places
// (which a seek or a cut by time would inherit).
std::string musicStretch(double start, double length) {
    char text[128];
    std::snprintf(text, sizeof text,
                  "asetpts=N/SR/TB,atrim=start=%.6f:duration=%.6f,asetpts=PTS-STARTPTS", start,
                  length);
    return text;
}

}  // namespace

const char* const Capture::presets[10] = {"ultrafast", "superfast", "veryfast", "faster",
                                          "fast",      "medium",    "slow",     "slower",
                                          "veryslow",  "placebo"};

Capture::Capture(int width, int height, DemoClock::Rate rate, std::FILE* pipe, int encoderPid,
                 std::unique_ptr<CaptureProgress> progress)
    : rate(rate),
      width(width),
      height(height),
      pipe(pipe),
      pixels(frameBytes()),
      encoderPid(encoderPid),
      progress(std::move(progress)) {}

Capture::~Capture() {
    if (pipe != nullptr) std::fclose(pipe);
}

std::vector<std::string> Capture::encoderArguments(int width, int height, const Settings& settings,
                                                   const std::string& encoder) {
    const CaptureFormat format = settings.format();
    const DemoClock::Rate rate = settings.rate;
    // -xerror: the encoder's exit status must tell whether the file is complete, and
    // without it a trailer or a last block that no longer fits on the disk is only logged.
    std::vector<std::string> arguments = {
        encoder,    "-xerror",
        "-r",       std::to_string(rate.perSecond),
        "-f",       "rawvideo",
        "-pix_fmt", "rgba",
        "-s",       std::to_string(width) + "x" + std::to_string(height),
        "-i",       "-"};
    // The sound is the encoder's second input, read from the music file itself: the stretch
    // of the music that the frames show, from the first frame's time to the end of the last
    // frame. Muxed as the frames arrive, not joined afterwards, so that a capture ended early
    // (Escape, Ctrl-C) is still one playable file with its sound, cut where the frames end
    // (-shortest), and the picture is encoded exactly as without sound.
    const bool sound = !settings.music.empty() && format.hasSound();
    if (sound) append(arguments, {"-i", "file:" + settings.music});
    const long frames =
        rate.frameNumber(settings.lastFrame) - rate.frameNumber(settings.firstFrame) + 1;
    const std::vector<std::string> soundStream = {
        "-map", "1:a", "-af", musicStretch(settings.firstFrame, frames * rate.period())};

    // The frames arrive bottom row first. Editors read high-definition ProRes as BT.709, so
    // that is the conversion it gets (below, the mark that says so).
    const std::string filter = format.kind == CaptureFormat::prores
                                   ? "vflip,scale=out_color_matrix=bt709:out_range=tv"
                                   : "vflip";
    append(arguments, {"-threads", "0", "-y", "-map", "0:v", "-vf", filter});
    std::vector<std::string> soundCodec;
    // The file protocol prefix keeps "-x.mp4", "-" or "a:b.mp4" plain file names.
    const std::string file = "file:" + settings.file;
    switch (format.kind) {
        case CaptureFormat::h264:
            append(arguments, {"-c:v", "libx264", "-preset", settings.preset, "-crf",
                               std::to_string(settings.crf)});
            soundCodec = {"-c:a", "aac", "-b:a", "192k"};
            break;
        case CaptureFormat::ffv1:
            // Version 3 with a checksum in every slice, every frame a key frame: a master
            // that shows any damage and cuts anywhere. bgr0 keeps the frames in RGB.
            append(arguments, {"-c:v", "ffv1", "-level", "3", "-slicecrc", "1", "-g", "1",
                               "-pix_fmt", "bgr0"});
            soundCodec = {"-c:a", "flac"};
            break;
        case CaptureFormat::prores:
            // Profile 3 is 422 HQ.
            append(arguments,
                   {"-c:v", "prores_ks", "-profile:v", "3", "-pix_fmt", "yuv422p10le",
                    "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709"});
            soundCodec = {"-c:a", "pcm_s16le"};
            break;
        case CaptureFormat::png: {
            // Two outputs: the pictures, numbered from the first frame's place in the demo,
            // and the sound beside them.
            const long first = rate.frameNumber(settings.firstFrame);
            append(arguments, {"-pix_fmt", "rgb24", "-start_number", std::to_string(first), "-f",
                               "image2", file});
            if (sound) {
                append(arguments, soundStream);
                append(arguments, {"-c:a", "pcm_s16le",
                                   "file:" + CaptureFormat::soundBeside(settings.file, first)});
            }
            return arguments;
        }
        case CaptureFormat::y4m: append(arguments, {"-pix_fmt", "yuv444p"}); break;
    }
    if (sound) {
        append(arguments, soundStream);
        append(arguments, soundCodec);
        arguments.push_back("-shortest");
    }
    arguments.push_back(file);
    return arguments;
}

std::string Capture::commandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& a : arguments) line += (line.empty() ? "" : " ") + shellQuote(a);
    return line;
}

std::unique_ptr<Capture> Capture::create(int width, int height, const Settings& settings,
                                         const char* encoder) {
    if (settings.file.empty()) return nullptr;
    const char* file = settings.file.c_str();
    LOG_INFO("Will capture to %s", file);
    if (const int reason = writableReason(file))
        LOG_FATAL("Cannot write the capture file %s: %s", file, std::strerror(reason));
    std::vector<std::string> arguments = encoderArguments(width, height, settings, encoder);
    LOG_INFO("Using capture command: %s", commandLine(arguments).c_str());
    // On a terminal the status line takes the place of the encoder's own chatter.
    auto progress =
        isatty(STDERR_FILENO) ? std::make_unique<CaptureProgress>(settings.rate) : nullptr;
    pid_t pid = 0;
    std::FILE* pipe = spawnWithPipe(arguments, progress ? progress->encoderLogFd() : -1, pid);
    if (!pipe) LOG_FATAL("Failed to open pipe to capture command: %s", std::strerror(errno));
    return std::unique_ptr<Capture>(
        new Capture(width, height, settings.rate, pipe, pid, std::move(progress)));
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
    time = rate.next(time);
    if (progress) progress->frameDone(time);
    return time;
}

int Capture::writableReason(const std::string& file) {
    // A picture sequence's pictures are new files in the pattern's folder.
    const bool sequence = CaptureFormat::of(file, false).kind == CaptureFormat::png;
    struct stat status;
    if (!sequence && stat(file.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return EISDIR;
        return access(file.c_str(), W_OK) == 0 ? 0 : errno;
    }
    if (!sequence && errno != ENOENT) return errno;
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : file.substr(0, slash);
    return access(folder.c_str(), W_OK) == 0 ? 0 : errno;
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
