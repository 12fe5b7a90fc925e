// The music: the decoder opened on the whole file, then pulled as the audio callback
// pulls it, buffer after buffer, until the stream ends.

#include <vector>

#include "FuzzInput.h"
#include "audio/VorbisDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzOne([&] {
        VorbisDecoder decoder(data, static_cast<int>(size));
        // The frame counts vary as a sound device's requests do, 0 included.
        static const unsigned requests[] = {512, 0, 1, 4096, 735};
        std::vector<float> buffer;
        for (unsigned call = 0;; ++call) {
            const unsigned frames = requests[call % 5];
            buffer.resize(static_cast<size_t>(frames) * decoder.channels);
            if (decoder.pull(buffer.data(), frames)) break;
        }
    });
}
