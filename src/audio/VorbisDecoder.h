#pragma once

struct stb_vorbis;

// Turns an in-memory Ogg Vorbis file into interleaved float frames on demand, one decoded
// block at a time. The data must outlive the decoder. After the stream starts only the
// audio thread calls pull.
class VorbisDecoder {
public:
    stb_vorbis* vorbis;                // closed with the decoder, which the program keeps
    float** channelBuffers = nullptr;  // the current block, one array per channel (library-owned)
    int decodedFrames = 0;
    int readPosition = 0;
    int channels;
    int sampleRate;

    // Ends the program with a message when the data is not a Vorbis stream.
    VorbisDecoder(const unsigned char* data, int size);
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    // Makes `frame` (a sample index per channel) the next frame that pull writes, so that
    // the music can start part-way through. Returns false, and leaves the stream at its
    // start, when the stream has no such frame. Called before the stream starts.
    bool seek(int frame);

    // Writes `frames` interleaved frames to `output`. Returns true when the stream ended
    // during this call; the frames not written by then are left untouched.
    bool pull(float* output, unsigned int frames);
};
