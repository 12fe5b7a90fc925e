#include "audio/AudioPlayer.h"

#include <portaudio.h>

#include <algorithm>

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

void terminateAudio() {
    succeeded(Pa_Terminate(), "Portaudio terminate");
}

AudioPlayer* AudioPlayer::create(int channels, int sampleRate, Pull pull) {
    auto* player = new AudioPlayer();
    player->pull = std::move(pull);
    player->channels = channels;
    PaStream* stream = nullptr;
    PaError error = Pa_OpenDefaultStream(&stream, 0, channels, paFloat32, sampleRate,
                                         paFramesPerBufferUnspecified, streamCallback, player);
    if (!succeeded(error, "Pa_OpenDefaultStream")) {
        delete player;
        return nullptr;
    }
    player->stream = stream;
    return player;
}

bool AudioPlayer::start() {
    return succeeded(Pa_StartStream(static_cast<PaStream*>(stream)), "Pa_StartStream");
}

bool AudioPlayer::stop() {
    return succeeded(Pa_StopStream(static_cast<PaStream*>(stream)), "Pa_StopStream");
}

bool AudioPlayer::fill(float* output, unsigned int frames) {
    // Start from silence so the tail the source leaves unwritten at its end plays quietly.
    std::fill(output, output + static_cast<size_t>(frames) * channels, 0.0f);
    return pull(output, frames);
}
