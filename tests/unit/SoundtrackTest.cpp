// Measures the built soundtrack the way the demo plays it: decoded by stb_vorbis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"
#include "util/DemoClock.h"

namespace {

// A relative path, so the file is read from the folder the tests run in; SetUp says so when it is
// absent.
constexpr const char* soundtrackPath = "data/dither3.ogg";

// channels stays 0 when the file could not be opened, and the fixture takes that to mean nothing
// was decoded. For example, 88200 stereo floats at 44100 Hz give seconds() of 1.
struct Decoded {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved
    double seconds() const {
        return channels ? static_cast<double>(samples.size()) / channels / rate : 0;
    }
};

Decoded decodeFile(const char* path) {
    Decoded decoded;
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(path, &error, nullptr);
    if (!vorbis) return decoded;
    stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    decoded.channels = info.channels;
    decoded.rate = static_cast<int>(info.sample_rate);
    // Room for 4096 frames of every channel. The call takes this float count and returns frames
    // per channel, so frames times channels floats are copied. Decoding stops at the first call
    // that yields none.
    std::vector<float> block(4096 * static_cast<size_t>(info.channels));
    for (;;) {
        int frames = stb_vorbis_get_samples_float_interleaved(vorbis, info.channels, block.data(),
                                                              static_cast<int>(block.size()));
        if (frames <= 0) break;
        decoded.samples.insert(
            decoded.samples.end(), block.begin(),
            block.begin() + static_cast<size_t>(frames) * static_cast<size_t>(info.channels));
    }
    stb_vorbis_close(vorbis);
    return decoded;
}

// Energy-flux onset detector. The signal is first differenced (a gentle treble lift that
// favours attacks over sustained bass), its energy taken over 512-sample windows every 256
// samples, and an onset reported where a window holds at least 4x (6 dB) the mean energy of
// the windows 10 to 50 ms before it, at the strongest such window within 25 ms.
std::vector<double> detectOnsets(const std::vector<float>& mono, int rate) {
    // At 44100 Hz a hop is about 5.8 ms. The first difference needs one sample before each window,
    // hence window + 1 in the bound, so a signal shorter than 513 samples yields no onsets.
    const size_t hop = 256, window = 512;
    std::vector<double> energy;
    for (size_t start = 0; start + window + 1 <= mono.size(); start += hop) {
        double sum = 0;
        for (size_t i = start + 1; i < start + window + 1; ++i) {
            double d = static_cast<double>(mono[i]) - static_cast<double>(mono[i - 1]);
            sum += d * d;
        }
        energy.push_back(sum);
    }
    // Windows k-9 to k-2 give an 8-window baseline, about 11.6 to 52 ms back at 44100 Hz. The
    // first 9 windows keep strength 0, so a sound starting in roughly the first 52 ms is never
    // reported. The 1e-9 keeps a silent baseline from dividing by zero.
    const int near = 2, far = 9, spread = 4;
    std::vector<double> strength(energy.size(), 0.0);
    for (size_t k = far; k < energy.size(); ++k) {
        double before = 0;
        for (size_t j = k - far; j <= k - near; ++j) before += energy[j];
        before /= static_cast<double>(far - near + 1);
        strength[k] = energy[k] / (before + 1e-9);
    }
    std::vector<double> onsets;
    for (size_t k = 0; k < strength.size(); ++k) {
        if (strength[k] < 4.0) continue;
        bool peak = true;
        // The window must be strongest within 4 windows each way, about 23 ms. On equal strengths
        // the earliest wins, so a flat run of equal ratios gives one onset, not several.
        for (size_t j = k > spread ? k - spread : 0; j <= std::min(strength.size() - 1, k + spread);
             ++j)
            if (strength[j] > strength[k] || (strength[j] == strength[k] && j < k)) peak = false;
        // The time reported is the window's start, k * 256 samples.
        if (peak) onsets.push_back(static_cast<double>(k * hop) / rate);
    }
    return onsets;
}

double nearestDistance(const std::vector<double>& onsets, double time) {
    // With no onsets the distance stays 1e9, so every cue fails.
    double best = 1e9;
    for (double onset : onsets) best = std::min(best, std::fabs(onset - time));
    return best;
}

TEST(OnsetDetector, FindsAClickInSilenceAndNothingInASteadyTone) {
    const int rate = 44100;
    // Two seconds of silence with a decaying burst from sample 44100, that is 1 s.
    std::vector<float> click(rate * 2, 0.0f);
    for (int i = 0; i < 2000; ++i)
        click[rate + i] = 0.5f * std::exp(-i / 300.0f) * std::sin(i * 0.3f);
    std::vector<double> onsets = detectOnsets(click, rate);
    ASSERT_EQ(onsets.size(), 1u);
    EXPECT_NEAR(onsets[0], 1.0, 0.01);

    std::vector<float> tone(rate * 2);
    // A steady tone keeps each window's energy near its baseline, a ratio near 1 and far below 4.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(i * 0.05f);
    EXPECT_TRUE(detectOnsets(tone, rate).empty());
}

TEST(OnsetDetector, FindsADrumHitUnderASustainedChord) {
    const int rate = 44100;
    std::vector<float> mix(rate * 2);
    for (size_t i = 0; i < mix.size(); ++i)
        mix[i] = 0.2f * (std::sin(i * 0.0313f) + std::sin(i * 0.0394f) + std::sin(i * 0.0469f));
    for (int i = 0; i < 4000; ++i)
        mix[rate / 2 * 3 + i] += 0.4f * std::exp(-i / 400.0f) * std::sin(i * 0.27f);
    std::vector<double> onsets = detectOnsets(mix, rate);
    ASSERT_EQ(onsets.size(), 1u);
    EXPECT_NEAR(onsets[0], 1.5, 0.01);
}

class Soundtrack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Decoded once for the whole suite and deleted in TearDownTestSuite. mono is each frame's
        // channels averaged.
        decoded = new Decoded(decodeFile(soundtrackPath));
        mono = new std::vector<float>();
        // After a failed decode mono stays empty, and every test stops in SetUp with the message
        // there.
        if (decoded->channels == 0) return;
        for (size_t i = 0; i < decoded->samples.size();
             i += static_cast<size_t>(decoded->channels)) {
            float sum = 0;
            for (int c = 0; c < decoded->channels; ++c)
                sum += decoded->samples[i + static_cast<size_t>(c)];
            mono->push_back(sum / static_cast<float>(decoded->channels));
        }
    }
    static void TearDownTestSuite() {
        delete decoded;
        delete mono;
    }
    void SetUp() override {
        // An ASSERT in SetUp skips the test body, so no test reads an empty decode.
        ASSERT_GT(decoded->channels, 0)
            << soundtrackPath << " is missing or not Ogg Vorbis; build the data target";
    }

    static Decoded* decoded;
    static std::vector<float>* mono;
};

Decoded* Soundtrack::decoded = nullptr;
std::vector<float>* Soundtrack::mono = nullptr;

TEST_F(Soundtrack, IsStereoAt44100HzAndOutlastsThePicture) {
    EXPECT_EQ(decoded->channels, 2);
    EXPECT_EQ(decoded->rate, 44100);
    // 146 s covers the picture, whose length DemoClock gives as about 145.47 s.
    EXPECT_GE(decoded->seconds(), 146.0);
}

TEST_F(Soundtrack, PeaksStayBelowMinus03dBFS) {
    float peak = 0;
    for (float s : decoded->samples) peak = std::max(peak, std::fabs(s));
    // -0.3 dBFS is an amplitude of about 0.966. A file of pure zeros gives log10(0), minus
    // infinity, and passes.
    EXPECT_LT(20 * std::log10(peak), -0.3) << "peak " << peak;
}

TEST_F(Soundtrack, HasNoSilenceLongerThanASecondAndSoundsUntilThePictureEnds) {
    // Silence: 50 ms windows whose RMS is below -60 dBFS.
    const size_t window = static_cast<size_t>(decoded->rate / 20);
    // -60 dBFS is an RMS of 0.001.
    const double threshold = std::pow(10.0, -60.0 / 20.0);
    double silentSince = -1, lastSound = 0, longest = 0, longestAt = 0;
    for (size_t start = 0; start + window <= mono->size(); start += window) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i)
            sum += static_cast<double>((*mono)[i]) * (*mono)[i];
        double t = static_cast<double>(start) / decoded->rate;
        if (std::sqrt(sum / static_cast<double>(window)) < threshold) {
            if (silentSince < 0) silentSince = t;
        } else {
            // A silent run is measured only when sound returns, so silence lasting to the end of
            // the file is not counted here; the lastSound check covers the end.
            if (silentSince >= 0 && t - silentSince > longest) {
                longest = t - silentSince;
                longestAt = silentSince;
            }
            silentSince = -1;
            // lastSound is the end of the last loud window.
            lastSound = t + static_cast<double>(window) / decoded->rate;
        }
    }
    EXPECT_LE(longest, 1.0) << "silent for " << longest << " s from " << longestAt << " s";
    EXPECT_GE(lastSound, DemoClock::length) << "the music stops before the picture ends";
}

TEST_F(Soundtrack, HasAnOnsetOnEveryHardCue) {
    struct Cue {
        const char* what;
        double time;
    };
    std::vector<Cue> cues = {
        {"shiver", 1.425}, {"flash", 2.864}, {"shiver", 3.347}, {"flash and beat", 6.698}};
    // Eight flashes 1.9 s apart, from 7.676 to 20.976 s.
    for (int k = 0; k < 8; ++k) cues.push_back({"colour flash", 7.676 + 1.9 * k});
    for (double t : {23.05, 23.95, 24.85, 25.75}) cues.push_back({"chessboard tick", t});
    for (double t : {50.77, 51.61, 52.46, 53.31}) cues.push_back({"lattice beat", t});
    cues.push_back({"pull-back hit", 53.75});
    cues.push_back({"cut to white", 83.92});
    cues.push_back({"white flash", 126.95});
    cues.push_back({"burst", 143.45});

    const std::vector<double> onsets = detectOnsets(*mono, decoded->rate);
    // Each cue needs an onset within 30 ms; onsets with no cue do not fail the test.
    for (const Cue& cue : cues)
        EXPECT_LE(nearestDistance(onsets, cue.time), 0.030)
            << cue.what << " at " << cue.time << " s";
}

}  // namespace
