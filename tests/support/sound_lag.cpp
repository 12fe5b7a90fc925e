// Where a stretch of one sound lies in another: the lag at which the normalised
// cross-correlation of the two is highest, and that correlation. Both files are raw mono
// 32-bit float samples at the same rate (ffmpeg -ac 1 -f f32le).
//
// Usage: sound_lag REFERENCE REFERENCE_START SOUND SOUND_START LENGTH MOST_LAG RATE
//   Compares LENGTH seconds of SOUND from SOUND_START with REFERENCE from REFERENCE_START,
//   each lag from -MOST_LAG to MOST_LAG seconds. Prints "LAG_SAMPLES LAG_SECONDS CORRELATION":
//   SOUND's sample at SOUND_START + t is REFERENCE's at REFERENCE_START + t + LAG.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<float> readSamples(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "sound_lag: cannot read %s\n", path);
        std::exit(2);
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy(bytes.begin(), bytes.begin() + samples.size() * sizeof(float),
              reinterpret_cast<char*>(samples.data()));
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr,
                     "Usage: sound_lag REFERENCE REFERENCE_START SOUND SOUND_START LENGTH "
                     "MOST_LAG RATE\n");
        return 2;
    }
    const std::vector<float> reference = readSamples(argv[1]);
    const std::vector<float> sound = readSamples(argv[3]);
    const double rate = std::atof(argv[7]);
    const long referenceStart = std::lround(std::atof(argv[2]) * rate);
    const long soundStart = std::lround(std::atof(argv[4]) * rate);
    const long length = std::lround(std::atof(argv[5]) * rate);
    const long mostLag = std::lround(std::atof(argv[6]) * rate);
    if (soundStart < 0 || soundStart + length > static_cast<long>(sound.size()) ||
        referenceStart - mostLag < 0 ||
        referenceStart + mostLag + length > static_cast<long>(reference.size())) {
        std::fprintf(stderr, "sound_lag: the stretches run past the sounds (%zu and %zu samples)\n",
                     reference.size(), sound.size());
        return 2;
    }

    const float* x = sound.data() + soundStart;
    double soundEnergy = 0;
    for (long i = 0; i < length; ++i) soundEnergy += static_cast<double>(x[i]) * x[i];
    long bestLag = 0;
    double best = -2;
    for (long lag = -mostLag; lag <= mostLag; ++lag) {
        const float* y = reference.data() + referenceStart + lag;
        double product = 0, energy = 0;
        for (long i = 0; i < length; ++i) {
            product += static_cast<double>(x[i]) * y[i];
            energy += static_cast<double>(y[i]) * y[i];
        }
        const double correlation = product / std::sqrt(soundEnergy * energy + 1e-30);
        if (correlation > best) best = correlation, bestLag = lag;
    }
    std::printf("%ld %.6f %.4f\n", bestLag, bestLag / rate, best);
    return 0;
}
