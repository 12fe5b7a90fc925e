#include "audio/VorbisDecoder.h"

// The stb library package already carries the decoder's implementation.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "audio/VorbisHeaderCheck.h"
#include "util/Log.h"

VorbisDecoder::VorbisDecoder(const unsigned char* data, int size) {
    int error = 0;
    vorbis = vorbisHeadersSane(data, size) ? stb_vorbis_open_memory(data, size, &error, nullptr)
                                           : nullptr;
    if (!vorbis) LOG_FATAL("stb_vorbis_open_memory failed");
    stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    channels = info.channels;
    sampleRate = static_cast<int>(info.sample_rate);
}

VorbisDecoder::~VorbisDecoder() { stb_vorbis_close(vorbis); }

bool VorbisDecoder::seek(int frame) {
    // The library finds the block that holds the frame; that block is decoded here and
    // pull takes it up at the frame, exactly where a play from the start would be.
    decodedFrames = readPosition = 0;
    if (frame >= 0 && stb_vorbis_seek_frame(vorbis, static_cast<unsigned int>(frame))) {
        const int blockStart = stb_vorbis_get_sample_offset(vorbis);
        const int decoded = stb_vorbis_get_frame_float(vorbis, nullptr, &channelBuffers);
        if (blockStart >= 0 && frame >= blockStart && frame - blockStart < decoded) {
            decodedFrames = decoded;
            readPosition = frame - blockStart;
            return true;
        }
    }
    stb_vorbis_seek_start(vorbis);
    return false;
}

bool VorbisDecoder::pull(float* output, unsigned int frames) {
    for (unsigned int i = 0; i < frames; ++i) {
        if (readPosition >= decodedFrames) {
            decodedFrames = stb_vorbis_get_frame_float(vorbis, nullptr, &channelBuffers);
            readPosition = 0;
            if (decodedFrames <= 0) {
                LOG_INFO("Reached end of Vorbis stream");
                return true;
            }
        }
        for (int c = 0; c < channels; ++c) *output++ = channelBuffers[c][readPosition];
        ++readPosition;
    }
    return false;
}
