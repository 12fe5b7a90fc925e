#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "util/DemoClock.h"
#include "video/CaptureFormat.h"

class CaptureProgress;

// Records the demo: every frame, read back by the renderer into `pixels`, is piped as raw
// RGBA into an external encoder, and the capture clock advances by exactly one frame period
// (1/60 s unless asked otherwise) per frame. The encoder takes the sound from the music file
// itself.
class Capture {
public:
    const DemoClock::Rate rate;  // the capture clock's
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
    // The H.264 encoder's constant rate factors: 0 is lossless, 51 the smallest file.
    static constexpr int leastCrf = 0, mostCrf = 51, defaultCrf = 23;

    // What a capture records and how, as the command line chose.
    struct Settings {
        std::string file;  // none: no capture
        bool lossless = false;
        DemoClock::Rate rate = DemoClock::standardRate;
        std::string preset = defaultPreset;
        int crf = defaultCrf;
        // The music the sound is taken from; none: a silent capture.
        std::string music;
        // The demo times of the first and the last frame the capture is to hold: the sound
        // runs from the first one's time to the end of the last one, and a picture
        // sequence's numbers start at the first one's.
        double firstFrame = 0, lastFrame = DemoClock::length;

        CaptureFormat format() const { return CaptureFormat::of(file, lossless); }
    };

    // Returns nullptr when `settings` name no file (no capture asked for); otherwise starts
    // the encoder writing it. `encoder` replaces the encoder program only in tests.
    static std::unique_ptr<Capture> create(int width, int height, const Settings& settings,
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

    // The encoder's argument vector (program name first), for the format the file's name
    // chooses (CaptureFormat). Every file is one argument whatever it contains, marked as a
    // plain file so that it can never read as an option.
    static std::vector<std::string> encoderArguments(int width, int height,
                                                     const Settings& settings,
                                                     const std::string& encoder = "ffmpeg");
    // The argument vector as a copy-pasteable command line for the log.
    static std::string commandLine(const std::vector<std::string>& arguments);

    // Whether `file` can be written: an existing file writable, or a new one (a picture
    // sequence's pictures) in a writable folder. Returns 0 or the reason as an errno value.
    // Asked before the encoder starts, so that a folder on a read-only disk or a name that
    // is a folder is reported at once, in words, instead of as an encoder that went away at
    // the first frame.
    static int writableReason(const std::string& file);

private:
    Capture(int width, int height, DemoClock::Rate rate, std::FILE* pipe, int encoderPid,
            std::unique_ptr<CaptureProgress> progress);
};
