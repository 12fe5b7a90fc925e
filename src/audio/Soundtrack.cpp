#include "audio/Soundtrack.h"

#include <cmath>
#include <cstdlib>

#include "audio/AudioPlayer.h"
#include "audio/VorbisDecoder.h"
#include "util/DataFolder.h"
#include "util/IOUtil.h"
#include "util/Log.h"

Soundtrack* Soundtrack::open(const char* path) {
    initAudio();
    long long size = 0;
    unsigned char* music = readFileBytes(DataFolder::path(path).c_str(), size);
    VorbisDecoder* decoder = new VorbisDecoder(music, static_cast<int>(size));
    AudioPlayer* player = AudioPlayer::create(
        decoder->channels, decoder->sampleRate,
        [decoder](float* output, unsigned int frames) { return decoder->pull(output, frames); });
    if (player == nullptr) std::exit(1);  // the player has said why
    return new Soundtrack(decoder, player);
}

void Soundtrack::startAt(double seconds) {
    if (seconds > 0 && !decoder->seek(static_cast<int>(std::lround(seconds * decoder->sampleRate))))
        LOG_WARN("The music cannot start at %f s; it plays from its beginning", seconds);
    player->start();
}

void Soundtrack::watchDevice() { player->watchDevice(); }

void Soundtrack::stop() {
    player->stop();
    // A failed device may have left the audio library's thread in a retry that never ends;
    // ending the library would wait for it.
    if (!player->deviceFailed) terminateAudio();
}
