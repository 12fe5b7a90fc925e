/*
 * Tests the Vorbis decoder against fixtures that ffmpeg encodes once per suite: channels and rate,
 * output independent of request size, seeking, end of stream and refusal of malformed headers. It
 * then tests AudioPlayer's fill and its PortAudio device path. Buffers are prefilled with a
 * sentinel so that written slots can be told from unwritten ones. The device tests redirect ALSA's
 * default device by pointing HOME at a scratch directory with its own .asoundrc, so initAudio runs
 * only after an AlsaHome exists.
 */
#include <gtest/gtest.h>
#include <portaudio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "audio/AudioPlayer.h"
#include "audio/VorbisDecoder.h"
#include "audio/VorbisHeaderCheck.h"
#include "support/CapturedStdout.h"
#include "support/StdoutToStderr.h"
#include "util/IOUtil.h"

namespace {

// A value no decoded sample takes, since decoded samples stay near -1..1. Slots still holding it
// were left unwritten by the decoder.
const float untouched = 12345.0f;

// CTest runs tests in parallel processes: each gets its own scratch files.
std::string scratchPath(const std::string& name) {
    // For example, pid 4242 and name "audio_out.wav" give TempDir() + "4242_audio_out.wav".
    return ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
}

// Encodes half a second of a sine tone into an Ogg Vorbis file once per channel layout.
std::vector<unsigned char> makeVorbis(int channels, int sampleRate) {
    std::string path = scratchPath("fixture_") + std::to_string(channels) + "_" +
                       std::to_string(sampleRate) + ".ogg";
    // A 440 Hz sine at the given rate, spread to `channels` by -ac and encoded with libvorbis. The
    // path is single-quoted for the shell.
    std::string command =
        "ffmpeg -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:"
        "sample_rate=" +
        std::to_string(sampleRate) + ":duration=0.5 -ac " + std::to_string(channels) +
        " -c:a libvorbis '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readFileBytes(path.c_str());
}

// Pulls the whole stream in requests of `chunk` frames; returns the samples written.
std::vector<float> drain(VorbisDecoder& decoder, unsigned int chunk, std::string* log = nullptr) {
    // buffer holds `chunk` frames of interleaved samples, which is chunk * channels floats.
    std::vector<float> all, buffer(chunk * decoder.channels);
    // Stdout is captured for the whole drain so the end-of-stream log stays out of the test
    // output; a caller can still read it through `log`.
    CapturedStdout captured;
    for (;;) {
        // Refilling with the sentinel each round makes a short final pull leave its tail
        // recognisable. Only changed slots are kept, so the result holds exactly the samples
        // written.
        std::fill(buffer.begin(), buffer.end(), untouched);
        bool ended = decoder.pull(buffer.data(), chunk);
        for (float v : buffer)
            if (v != untouched) all.push_back(v);
        // pull returns true once the stream has ended; the samples written in that same call were
        // already kept above.
        if (ended) break;
    }
    std::string out = captured.text();
    if (log) *log = out;
    return all;
}

class Decoder : public ::testing::Test {
protected:
    // Encoded once for the whole suite, because each encode runs ffmpeg. The vectors are freed in
    // TearDownTestSuite.
    static void SetUpTestSuite() {
        mono = new std::vector<unsigned char>(makeVorbis(1, 22050));
        stereo = new std::vector<unsigned char>(makeVorbis(2, 44100));
    }
    static void TearDownTestSuite() {
        delete mono;
        delete stereo;
    }
    static std::vector<unsigned char>* mono;
    static std::vector<unsigned char>* stereo;
};
std::vector<unsigned char>* Decoder::mono;
std::vector<unsigned char>* Decoder::stereo;

TEST_F(Decoder, ReportsTheFilesChannelsAndRateUnchanged) {
    VorbisDecoder m(mono->data(), static_cast<int>(mono->size()));
    EXPECT_EQ(m.channels, 1);
    EXPECT_EQ(m.sampleRate, 22050);
    VorbisDecoder s(stereo->data(), static_cast<int>(stereo->size()));
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.sampleRate, 44100);
}

TEST_F(Decoder, ZeroFrameRequestWritesNothingAndDecodesNothing) {
    VorbisDecoder d(stereo->data(), static_cast<int>(stereo->size()));
    float sentinel = untouched;
    EXPECT_FALSE(d.pull(&sentinel, 0));
    EXPECT_EQ(sentinel, untouched);
    // A zero-frame pull must not even decode the first block.
    EXPECT_EQ(d.decodedFrames, 0);
}

TEST_F(Decoder, FirstPullDecodesABlockBeforeWriting) {
    VorbisDecoder d(mono->data(), static_cast<int>(mono->size()));
    float sample = untouched;
    EXPECT_FALSE(d.pull(&sample, 1));
    EXPECT_GT(d.decodedFrames, 0);
    // One frame of the freshly decoded block has been consumed.
    EXPECT_EQ(d.readPosition, 1);
    EXPECT_NE(sample, untouched);
}

TEST_F(Decoder, RequestSizeDoesNotChangeTheSamplesEvenAcrossBlocks) {
    for (auto* data : {mono, stereo}) {
        VorbisDecoder one(data->data(), static_cast<int>(data->size()));
        std::vector<float> reference = drain(one, 1);
        ASSERT_GT(reference.size(), 0u);
        // Ground truth: the library's own whole-file decode, as 16-bit samples.
        short* whole = nullptr;
        int channels = 0, rate = 0;
        int frames = stb_vorbis_decode_memory(data->data(), static_cast<int>(data->size()),
                                              &channels, &rate, &whole);
        // The streaming decode must give exactly as many interleaved samples as the whole-file
        // decode.
        ASSERT_EQ(reference.size(), static_cast<size_t>(frames) * channels);
        for (size_t i = 0; i < reference.size(); ++i)
            ASSERT_NEAR(reference[i] * 32768.0f, whole[i], 1.5f) << "sample " << i;
        free(whole);
        // Odd sizes straddle block boundaries mid-request; the largest spans many blocks.
        for (unsigned int chunk : {7u, 1000u, 4097u}) {
            VorbisDecoder d(data->data(), static_cast<int>(data->size()));
            EXPECT_EQ(drain(d, chunk), reference) << "chunk " << chunk;
        }
        // Half a second of audio, give or take the encoder's padding.
        VorbisDecoder probe(data->data(), static_cast<int>(data->size()));
        // Samples / channels / rate: 44100 stereo samples at 44100 Hz give 0.5 s.
        double seconds = static_cast<double>(reference.size()) / probe.channels / probe.sampleRate;
        EXPECT_NEAR(seconds, 0.5, 0.05);
    }
}

TEST_F(Decoder, EndOfStreamReturnsTrueLogsOnceAndLeavesTheTailUnwritten) {
    VorbisDecoder counter(stereo->data(), static_cast<int>(stereo->size()));
    size_t samples = drain(counter, 1).size();

    VorbisDecoder d(stereo->data(), static_cast<int>(stereo->size()));
    // Ten frames more than the stream holds, so a single pull reaches the end and leaves the last
    // 20 samples at the sentinel.
    unsigned int frames = static_cast<unsigned int>(samples / 2) + 10;
    std::vector<float> buffer(frames * 2, untouched);
    bool ended = false;
    const std::string log = captureStdout([&] { ended = d.pull(buffer.data(), frames); });
    EXPECT_TRUE(ended);
    EXPECT_EQ(log, "INFO:  Reached end of Vorbis stream               (audio/VorbisDecoder.cpp)\n");
    // The last real sample was written, and every slot after it was left alone.
    EXPECT_NE(buffer[samples - 1], untouched);
    for (size_t i = samples; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], untouched) << i;
}

TEST_F(Decoder, SeekingStartsPullAtThatFrameAsIfTheFramesBeforeItHadPlayed) {
    for (auto* data : {mono, stereo}) {
        VorbisDecoder whole(data->data(), static_cast<int>(data->size()));
        const std::vector<float> reference = drain(whole, 1000);
        const int channels = whole.channels;
        const int frames = static_cast<int>(reference.size()) / channels;
        // The first frame, inside the first block, across block boundaries, the last frame.
        for (int frame : {0, 1, 700, 1025, frames / 2, frames - 1}) {
            VorbisDecoder d(data->data(), static_cast<int>(data->size()));
            ASSERT_TRUE(d.seek(frame)) << frame;
            const std::vector<float> rest = drain(d, 333);
            // Only the frames from `frame` onward remain: reference size minus frame × channels
            // samples, equal to the reference's tail.
            ASSERT_EQ(rest.size(), reference.size() - static_cast<size_t>(frame) * channels)
                << frame;
            EXPECT_TRUE(std::equal(rest.begin(), rest.end(), reference.begin() + frame * channels))
                << frame;
        }
        // A frame the stream does not have: refused, and the music plays from its start.
        VorbisDecoder beyond(data->data(), static_cast<int>(data->size()));
        // A seek past the end fails and leaves the decoder where a fresh one starts.
        EXPECT_FALSE(beyond.seek(frames + 100000));
        EXPECT_EQ(drain(beyond, 1000), reference);
    }
}

// The soundtrack itself: a seek deep into it lands where playing from the start gets.
TEST(SoundtrackSeek, FiftyTwoSecondsInIsWherePlayingGets) {
    const std::vector<unsigned char> music = readFileBytes("data/dither3.ogg");
    const int size = static_cast<int>(music.size());
    VorbisDecoder played(music.data(), size);
    // 52 s plus 123 frames. Pulling that many frames into `skipped` plays up to the seek target,
    // and the next 4096 frames become the expectation.
    const int frame = 52 * played.sampleRate + 123;
    std::vector<float> skipped(static_cast<size_t>(frame) * played.channels),
        expected(4096 * played.channels);
    // The stream must not end before frame + 4096, or the comparison would be short.
    ASSERT_FALSE(played.pull(skipped.data(), frame));
    ASSERT_FALSE(played.pull(expected.data(), 4096));

    VorbisDecoder seeked(music.data(), size);
    ASSERT_TRUE(seeked.seek(frame));
    std::vector<float> got(expected.size());
    ASSERT_FALSE(seeked.pull(got.data(), 4096));
    EXPECT_EQ(got, expected);
}

using DecoderDeathTest = Decoder;

TEST_F(DecoderDeathTest, DataThatIsNotVorbisIsFatal) {
    const unsigned char junk[64] = {'n', 'o', 't', ' ', 'o', 'g', 'g'};
    // The comma operator runs the redirect first in the child, so the ERROR line the log prints to
    // stdout reaches the stderr matcher.
    EXPECT_EXIT((redirectStdoutToStderr(), VorbisDecoder(junk, sizeof junk)),
                ::testing::ExitedWithCode(1),
                "ERROR: stb_vorbis_open_memory failed +\\(audio/VorbisDecoder.cpp\\)");
}

// The decoder trusts the lengths in the comment header: it allocated what they said and
// read on past the end of the header byte by byte, for minutes or gigabytes.
TEST_F(DecoderDeathTest, CommentHeaderLongerThanItsPacketIsRefused) {
    // The comment header opens the second page, after the 58-byte first page.
    const size_t page = 58, packet = page + 27 + (*mono)[page + 26];
    // The 7 bytes skipped are the packet type and the "vorbis" tag; the little-endian vendor
    // length follows.
    const size_t vendor = packet + 7;
    auto le32 = [](std::vector<unsigned char>& d, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) d[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    // Only the low 16 bits of the vendor length are read.
    const uint32_t vendorLength = (*mono)[vendor] | (*mono)[vendor + 1] << 8;
    std::vector<unsigned char> longVendor = *mono, manyComments = *mono;
    // The vendor length is set near 2 GiB, far past the packet's end.
    le32(longVendor, vendor, 0x7ffffff0);
    // The comment count follows the vendor string; here it is set to 2^32 − 1.
    le32(manyComments, vendor + 4 + vendorLength, 0xffffffff);
    // The third file stops after the length field and four bytes of vendor string, cutting the
    // header mid-field.
    std::vector<unsigned char> cut(mono->begin(), mono->begin() + vendor + 8);
    for (const std::vector<unsigned char>* file : {&longVendor, &manyComments, &cut})
        EXPECT_EXIT(
            (redirectStdoutToStderr(), VorbisDecoder(file->data(), static_cast<int>(file->size()))),
            ::testing::ExitedWithCode(1), "ERROR: stb_vorbis_open_memory failed");
}

// Found by fuzzing: 1.5 KiB whose setup header declares codebooks of millions of entries,
// which the decoder spent seconds sorting before it refused the stream.
TEST_F(Decoder, HeadersDeclaringMillionsOfCodebookEntriesAreRefusedBeforeDecoding) {
    const std::vector<unsigned char> file =
        readFileBytes(UNIT_INPUTS_DIR "/vorbis-codebook-of-millions.ogg");
    // The fuzzed file is rejected, while the ordinary fixtures must still pass.
    EXPECT_FALSE(vorbisHeadersSane(file.data(), static_cast<int>(file.size())));
    for (const std::vector<unsigned char>* music : {mono, stereo})
        EXPECT_TRUE(vorbisHeadersSane(music->data(), static_cast<int>(music->size())));
}

TEST(AudioPlayerFill, ClearsWhatTheSourceLeftUnwrittenAndPassesTheEndThrough) {
    AudioPlayer player;
    player.channels = 2;
    player.pull = [](float* out, unsigned int frames) {
        // With 2 channels, frames / 2 * 2 samples is half the frames: for 4 frames, 4 of the 8
        // samples.
        for (unsigned int i = 0; i < frames / 2 * 2; ++i) out[i] = 0.5f;  // half the frames
        return true;
    };
    std::vector<float> buffer(8, untouched);
    EXPECT_TRUE(player.fill(buffer.data(), 4));
    // fill zeroes the unwritten half and passes the source's true through.
    EXPECT_EQ(buffer, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0}));

    player.pull = [](float* out, unsigned int frames) {
        for (unsigned int i = 0; i < frames * 2; ++i) out[i] = 0.25f;
        return false;
    };
    EXPECT_FALSE(player.fill(buffer.data(), 4));
    // A full write is kept as written, and false passes through.
    EXPECT_EQ(buffer, std::vector<float>(8, 0.25f));
}

}  // namespace

namespace {

// Points ALSA's default device at `pcm` through a private HOME for the test's lifetime.
class AlsaHome {
public:
    explicit AlsaHome(const std::string& name, const std::string& pcm) {
        dir_ = scratchPath(name);
        // Starts from an empty directory, so nothing from an earlier run lingers.
        EXPECT_EQ(std::system(("rm -rf '" + dir_ + "' && mkdir -p '" + dir_ + "'").c_str()), 0);
        FILE* rc = std::fopen((dir_ + "/.asoundrc").c_str(), "w");
        // The given text becomes the body of pcm.!default, which overrides the system default
        // device.
        std::fprintf(rc, "pcm.!default {\n%s\n}\n", pcm.c_str());
        std::fclose(rc);
        const char* home = std::getenv("HOME");
        saved_ = home ? home : "";
        // ALSA reads ~/.asoundrc, so pointing HOME here redirects the default device. The
        // destructor restores the old HOME, or sets it empty if it was unset.
        setenv("HOME", dir_.c_str(), 1);
    }
    ~AlsaHome() { setenv("HOME", saved_.c_str(), 1); }

private:
    std::string dir_, saved_;
};

// Plays a short tone through PortAudio's default device, an ALSA file sink here, and checks
// the stream completes and the sound reaches the file.
TEST(AudioPlayerDevice, PlaysASourceToItsEndThroughTheDefaultDevice) {
    std::string wav = scratchPath("audio_out.wav");
    std::remove(wav.c_str());
    {
        AlsaHome home("audio_home",
                      " type file\n slave.pcm \"null\"\n file \"" + wav + "\"\n format \"wav\"");
        initAudio();
        // Atomic because the audio callback runs on another thread and shares this counter with
        // the test.
        std::atomic<unsigned int> remaining{4800};  // 0.1 s at 48 kHz
        auto player = AudioPlayer::create(2, 48000, [&](float* out, unsigned int frames) {
            unsigned int n = std::min(frames, remaining.load());
            for (unsigned int i = 0; i < n * 2; ++i) out[i] = 0.5f;
            remaining -= n;
            // Reports the end once all 4800 frames are out, so the stream completes on its own.
            return remaining == 0;
        });
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->start());
        auto* stream = static_cast<PaStream*>(player->stream);
        // Waits up to 200 × 10 ms = 2 s for the stream to go inactive.
        for (int i = 0; i < 200 && Pa_IsStreamActive(stream) == 1; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(remaining.load(), 0u);
        EXPECT_EQ(Pa_IsStreamActive(stream), 0) << "stream completed";
        player->stop();
        terminateAudio();
    }
    struct stat info {};
    ASSERT_EQ(stat(wav.c_str(), &info), 0);
    // 4800 frames × 2 channels × 2 bytes = 19200 bytes, and the WAV header only adds to that.
    EXPECT_GE(info.st_size, 4800 * 2 * 2) << "0.1 s of 16-bit stereo at least";
}

TEST(AudioPlayerDevice, NoUsableDeviceMeansNoPlayerAndAMessage) {
    // The default device becomes hw card 57; the test expects opening the stream on it to fail.
    AlsaHome home("audio_none", " type hw\n card 57");
    initAudio();
    CapturedStdout captured;
    auto player = AudioPlayer::create(2, 44100, [](float*, unsigned int) { return true; });
    std::string log = captured.text();
    terminateAudio();
    EXPECT_EQ(player, nullptr);
    // rfind(..., 0) == 0 checks that the log begins with the message.
    EXPECT_EQ(log.rfind("ERROR: Pa_OpenDefaultStream failed: ", 0), 0u) << log;
    EXPECT_NE(log.find("               (audio/AudioPlayer.cpp)\n"), std::string::npos) << log;
}

}  // namespace
