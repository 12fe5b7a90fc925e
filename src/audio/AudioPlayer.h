#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

// Initialises the audio library; ends the program with a message on failure.
bool initAudio();
// Releases the audio library and every stream; a failure is only logged.
void terminateAudio();

// One output stream on the default device, fed by a pull callable on the audio thread.
class AudioPlayer {
public:
    // Writes `frames` interleaved frames (fewer if the source ends) and returns true once
    // the source has ended.
    using Pull = std::function<bool(float* output, unsigned int frames)>;

    Pull pull;
    void* stream = nullptr;  // PaStream*, kept opaque so callers need no audio headers
    int channels = 0;
    // Set once the device failed or went away; the demo then goes on without sound, and
    // the audio library, whose thread may never end then, is left to the process's exit.
    bool deviceFailed = false;

    // Opens the default output stream (32-bit float, interleaved); logs and returns
    // nullptr when it cannot be opened, or, given `failure`, says why there instead of in
    // the log. The stream calls back into the player: it must not be destroyed while the
    // stream may still run.
    static std::unique_ptr<AudioPlayer> create(int channels, int sampleRate, Pull pull,
                                               std::string* failure = nullptr);

    // Both log and return false on failure. stop() does not wait for a failed device.
    // start() also resumes a paused stream, and one whose source had ended once the source
    // has been moved back.
    bool start();
    bool stop();
    // Stops the stream at once, dropping what it had queued, until start(); the source
    // stays where it was. False when there was nothing to pause.
    bool pause();

    // Called once a frame on the main thread: notices a stream that stopped asking for
    // samples before the source ended (the device failed or went away) and says so once.
    void watchDevice();

    // What the stream callback does with one buffer: pull into it, and once the source has
    // ended clear the frames it did not write. Returns true when the stream is complete.
    bool fill(float* output, unsigned int frames);

private:
    using Clock = std::chrono::steady_clock;

    // How long a started stream may go without asking for samples before its device counts
    // as failed: a callback comes every few milliseconds while the sound plays.
    static constexpr std::chrono::milliseconds silenceLimit{1000};

    // Written by the audio thread, read by the main thread.
    std::atomic<unsigned long> buffersFilled{0};
    std::atomic<bool> sourceEnded{false};
    std::atomic<int> audioThread{0};  // the thread that calls fill, as the kernel numbers it

    // The main thread's watch.
    bool started = false;
    bool paused = false;
    unsigned long buffersSeen = 0;
    Clock::time_point quietSince, lastWatch;

    bool stillPlaying();
    void reportFailedDevice();
};
