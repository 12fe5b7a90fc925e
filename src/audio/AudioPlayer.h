#pragma once

#include <functional>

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

    // Opens the default output stream (32-bit float, interleaved); logs and returns
    // nullptr when it cannot be opened.
    static AudioPlayer* create(int channels, int sampleRate, Pull pull);

    // Both log and return false on failure.
    bool start();
    bool stop();

    // What the stream callback does with one buffer: pull into it, and once the source has
    // ended clear the frames it did not write. Returns true when the stream is complete.
    bool fill(float* output, unsigned int frames);
};
