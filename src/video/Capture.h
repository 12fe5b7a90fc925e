#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CaptureProgress;

// Records the demo: every frame, read back by the renderer into `pixels`, is piped as raw
// RGBA into an external encoder, and the capture clock advances by exactly 1/60 s per frame.
class Capture {
public:
    int width;
    int height;
    std::FILE* pipe;                    // write end of the encoder's standard input, unbuffered
    std::vector<unsigned char> pixels;  // one frame, RGBA rows bottom first, reused
    double time = 0.0;                  // the capture clock; a seek starts it later
    int encoderPid;
    int encoderStatus = -1;                     // the encoder's wait status once close() has run
    std::unique_ptr<CaptureProgress> progress;  // shown only when standard error is a terminal

    // The H.264 encoder's speed presets, fastest first, and the one a capture uses unless
    // asked for another: slower presets give smaller files of the same quality.
    static const char* const presets[10];
    static constexpr const char* defaultPreset = "medium";

    // Returns nullptr when `file` is null (no capture asked for); otherwise starts the
    // encoder writing `file` with `preset`. `encoder` replaces the encoder program only in
    // tests.
    static std::unique_ptr<Capture> create(int width, int height, const char* file,
                                           const char* preset = defaultPreset,
                                           const char* encoder = "ffmpeg");
    // Closes the pipe if close() has not, without waiting for the encoder.
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Writes `pixels` as the next frame and advances the clock; returns the new capture time.
    // Ends the program when the encoder has gone away.
    double writeFrame();
    // Closes the pipe and waits for the encoder to finish the file. Returns false, after
    // logging an error, when the encoder did not exit with status 0: the file is unusable.
    bool close();

    size_t frameBytes() const { return static_cast<size_t>(width) * height * 4; }

    // The encoder's argument vector (program name first). The output file is one argument
    // whatever it contains, marked as a plain file so that it can never read as an option.
    // A ".y4m" file gets uncompressed frames, so that two captures can be compared frame
    // for frame (the preset has nothing to do there); any other name gets H.264.
    static std::vector<std::string> encoderArguments(int width, int height, const std::string& file,
                                                     const std::string& preset = defaultPreset,
                                                     const std::string& encoder = "ffmpeg");
    // The argument vector as a copy-pasteable command line for the log.
    static std::string commandLine(const std::vector<std::string>& arguments);

private:
    Capture(int width, int height, std::FILE* pipe, int encoderPid,
            std::unique_ptr<CaptureProgress> progress);
};
