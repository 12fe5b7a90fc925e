#pragma once

#include <memory>
#include <vector>

class AudioPlayer;
class VorbisDecoder;

// The music as the demo plays it: one Ogg Vorbis file read whole into memory and decoded on
// the audio library's thread into the default output stream. It owns the file's bytes, the
// decoder that reads them and the stream that pulls from the decoder.
class Soundtrack {
public:
    // Starts the audio library, reads `path` and opens its decoder and the default output
    // stream, not yet started. A failure ends the program with a message; only a sound
    // device that cannot be opened when it is not `deviceRequired` (a capture takes its sound
    // from the file) is a warning instead, and nothing plays.
    static std::unique_ptr<Soundtrack> open(const char* path, bool deviceRequired = true);
    ~Soundtrack();

    // Starts the music `seconds` into it, where the picture starts; from its beginning, with
    // a warning, when the music has no such moment. A stream that cannot start is logged
    // and the demo plays on without sound.
    void startAt(double seconds);
    // Pauses the music at once, and plays it again from `seconds` into it: the studio's
    // pause and moves. A moment past the music's end leaves it silent.
    void pause();
    void playFrom(double seconds);
    // Called once a frame: notices a device that failed or went away.
    void watchDevice();
    // Stops the stream and ends the audio library; failures are only logged. A failed
    // device may have left the audio library's thread in a retry that never ends, still
    // calling the player, which pulls from the decoder: that soundtrack is then kept whole
    // until the process ends instead of destroyed.
    static void stop(std::unique_ptr<Soundtrack> soundtrack);

private:
    Soundtrack(std::vector<unsigned char> music);

    std::vector<unsigned char> music;  // the decoder reads it in place
    std::unique_ptr<VorbisDecoder> decoder;
    std::unique_ptr<AudioPlayer> player;
};
