#pragma once

class AudioPlayer;
class VorbisDecoder;

// The music as the demo plays it: one Ogg Vorbis file read whole into memory and decoded on
// the audio library's thread into the default output stream. Like everything the demo
// builds it lives until the process exits: the audio thread may still be running then.
class Soundtrack {
public:
    // Starts the audio library, reads `path` and opens its decoder and the default output
    // stream, not yet started. A failure ends the program with a message.
    static Soundtrack* open(const char* path);

    // Starts the music `seconds` into it, where the picture starts; from its beginning, with
    // a warning, when the music has no such moment. A stream that cannot start is logged
    // and the demo plays on without sound.
    void startAt(double seconds);
    // Called once a frame: notices a device that failed or went away.
    void watchDevice();
    // Stops the stream and ends the audio library; failures are only logged.
    void stop();

private:
    Soundtrack(VorbisDecoder* decoder, AudioPlayer* player) : decoder(decoder), player(player) {}

    VorbisDecoder* const decoder;
    AudioPlayer* const player;
};
