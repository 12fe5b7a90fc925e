#include "audio/Soundtrack.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "audio/AudioPlayer.h"
#include "audio/VorbisDecoder.h"
#include "util/IOUtil.h"
#include "util/Log.h"

Soundtrack::Soundtrack(std::vector<unsigned char> bytes)
    : music(std::move(bytes)),
      decoder(std::make_unique<VorbisDecoder>(music.data(), static_cast<int>(music.size()))) {}

Soundtrack::~Soundtrack() = default;

std::unique_ptr<Soundtrack> Soundtrack::open(const char* path, bool deviceRequired) {
    initAudio();
    std::unique_ptr<Soundtrack> soundtrack(new Soundtrack(readFileBytes(path)));
    VorbisDecoder* decoder = soundtrack->decoder.get();
    std::string failure;
    soundtrack->player = AudioPlayer::create(
        decoder->channels, decoder->sampleRate,
        [decoder](float* output, unsigned int frames) { return decoder->pull(output, frames); },
        deviceRequired ? nullptr : &failure);
    if (soundtrack->player != nullptr) return soundtrack;
    if (deviceRequired) std::exit(1);  // the player has said why
    LOG_WARN("No sound device (%s): nothing plays here; the capture takes its sound from %s",
             failure.c_str(), path);
    terminateAudio();
    return nullptr;
}

void Soundtrack::startAt(double seconds) {
    if (seconds > 0 && !decoder->seek(static_cast<int>(std::lround(seconds * decoder->sampleRate))))
        LOG_WARN("The music cannot start at %f s; it plays from its beginning", seconds);
    player->start();
}

void Soundtrack::pause() { player->pause(); }

void Soundtrack::playFrom(double seconds) {
    // A failed device's thread may still pull from the decoder: it is left alone.
    if (player->deviceFailed) return;
    player->pause();
    // The decoder is the audio thread's only while the stream runs.
    if (decoder->seek(static_cast<int>(std::lround(seconds * decoder->sampleRate))))
        player->start();
}

void Soundtrack::watchDevice() { player->watchDevice(); }

void Soundtrack::stop(std::unique_ptr<Soundtrack> soundtrack) {
    soundtrack->player->stop();
    if (!soundtrack->player->deviceFailed) {
        terminateAudio();
        return;
    }
    // Held by a static so that leak checking still sees it in use at exit, as it may be.
    [[maybe_unused]] static const Soundtrack* const abandoned = soundtrack.release();
}
