#include "audio/AudioPlayer.h"

#include <portaudio.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "util/Log.h"

namespace {

int streamCallback(const void* /*input*/, void* output, unsigned long frames,
                   const PaStreamCallbackTimeInfo* /*time*/, PaStreamCallbackFlags /*flags*/,
                   void* userData) {
    auto* player = static_cast<AudioPlayer*>(userData);
    bool ended = player->fill(static_cast<float*>(output), static_cast<unsigned int>(frames));
    return ended ? paComplete : paContinue;
}

// Logs "<what> failed: <PortAudio's text>" unless the call succeeded.
bool succeeded(PaError error, const char* what) {
    if (error == paNoError) return true;
    LOG_ERROR("%s failed: %s", what, Pa_GetErrorText(error));
    return false;
}

}  // namespace

bool initAudio() {
    PaError error = Pa_Initialize();
    if (error != paNoError) LOG_FATAL("Portaudio initialize failed: %s", Pa_GetErrorText(error));
    return true;
}

void terminateAudio() { succeeded(Pa_Terminate(), "Portaudio terminate"); }

std::unique_ptr<AudioPlayer> AudioPlayer::create(int channels, int sampleRate, Pull pull,
                                                 std::string* failure) {
    auto player = std::make_unique<AudioPlayer>();
    player->pull = std::move(pull);
    player->channels = channels;
    PaStream* stream = nullptr;
    PaError error =
        Pa_OpenDefaultStream(&stream, 0, channels, paFloat32, sampleRate,
                             paFramesPerBufferUnspecified, streamCallback, player.get());
    if (error != paNoError && failure != nullptr) {
        *failure = std::string("Pa_OpenDefaultStream failed: ") + Pa_GetErrorText(error);
        return nullptr;
    }
    if (!succeeded(error, "Pa_OpenDefaultStream")) return nullptr;
    player->stream = stream;
    return player;
}

bool AudioPlayer::start() {
    if (deviceFailed) return false;
    // A stream that completed is stopped before it starts again.
    if (sourceEnded && started && !paused) Pa_StopStream(static_cast<PaStream*>(stream));
    sourceEnded = false;
    paused = false;
    started = succeeded(Pa_StartStream(static_cast<PaStream*>(stream)), "Pa_StartStream");
    buffersSeen = buffersFilled;
    quietSince = lastWatch = Clock::now();
    return started;
}

bool AudioPlayer::stop() {
    if (paused) return true;
    if (deviceFailed || !stillPlaying()) return false;
    return succeeded(Pa_StopStream(static_cast<PaStream*>(stream)), "Pa_StopStream");
}

bool AudioPlayer::pause() {
    if (!started || paused || deviceFailed || !stillPlaying()) return false;
    paused = succeeded(Pa_AbortStream(static_cast<PaStream*>(stream)), "Pa_AbortStream");
    return paused;
}

void AudioPlayer::watchDevice() {
    if (!started || paused || deviceFailed || sourceEnded) return;
    const Clock::time_point now = Clock::now();
    const unsigned long filled = buffersFilled;
    // Silence counts only while this thread keeps watching: after the whole process was
    // held up (stopped from the terminal, or in a debugger) the audio thread has not had
    // its turn yet.
    if (filled != buffersSeen || now - lastWatch > silenceLimit) {
        buffersSeen = filled;
        quietSince = now;
    }
    lastWatch = now;
    if (now - quietSince > silenceLimit) reportFailedDevice();
}

// Stopping waits for the audio library's thread to end, and on a device that failed that
// thread may never end: a started stream must show it still plays (or has played its
// source to the end) before it is stopped.
bool AudioPlayer::stillPlaying() {
    if (!started || sourceEnded) return true;
    const unsigned long filled = buffersFilled;
    for (const Clock::time_point deadline = Clock::now() + silenceLimit; Clock::now() < deadline;) {
        if (buffersFilled != filled || sourceEnded) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    reportFailedDevice();
    return false;
}

void AudioPlayer::reportFailedDevice() {
    deviceFailed = true;
    LOG_ERROR("The sound device failed or went away: the demo goes on without sound");
    // PortAudio 19.6's ALSA thread retries a device that went away in an endless loop; it
    // then gets only the time no other thread wants, so the picture keeps its pace.
    const sched_param lowest = {};
    if (audioThread != 0) sched_setscheduler(audioThread, SCHED_IDLE, &lowest);
}

bool AudioPlayer::fill(float* output, unsigned int frames) {
    if (audioThread == 0) audioThread = gettid();
    // Start from silence so the tail the source leaves unwritten at its end plays quietly.
    std::fill(output, output + static_cast<size_t>(frames) * channels, 0.0f);
    const bool ended = pull(output, frames);
    if (ended) sourceEnded = true;
    ++buffersFilled;
    return ended;
}
