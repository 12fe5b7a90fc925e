// Synthesises the demo's soundtrack and writes it as <data dir>/dither3.ogg.
#include <cstdio>
#include <string>

#include "DataDir.h"
#include "Master.h"
#include "Mixer.h"
#include "OggWriter.h"
#include "Score.h"
#include "StereoBuffer.h"
#include "util/DemoClock.h"

namespace {

// The last chord rings on past the picture's last frame, then fades out.
constexpr double mixLength = 146.5;
constexpr double fadeStart = 145.6;
static_assert(fadeStart > DemoClock::length && mixLength > fadeStart);
constexpr double targetLufs = -14.0;
constexpr float ceiling = 0.75f;  // -2.5 dBFS: the encoder overshoots sample peaks by ~1.2 dB

void fadeOut(StereoBuffer& buffer) {
    const long from = StereoBuffer::index(fadeStart);
    const long to = static_cast<long>(buffer.frames());
    for (long i = from; i < to; ++i) {
        float gain = static_cast<float>(to - i) / static_cast<float>(to - from);
        buffer.left[i] *= gain * gain;
        buffer.right[i] *= gain * gain;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* dataDir = dataDirArgument(argc, argv);
    if (!dataDir) return 2;
    StereoBuffer mix(static_cast<size_t>(mixLength * sampleRate));
    renderMix(composeSoundtrack(), mix);
    fadeOut(mix);
    MasterReport report = master(mix, targetLufs, ceiling);
    std::printf(
        "soundtrack: %.1f s, %.2f LUFS, peak %.2f dBFS, limiter up to %.1f dB on %.2f %% of it\n",
        mixLength, report.loudness, report.peak, report.maxReduction, report.limitedShare * 100);
    return writeOggVorbis(std::string(dataDir) + "/dither3.ogg", mix.left, mix.right, sampleRate,
                          0.6f)
               ? 0
               : 1;
}
