// Synthesises the demo's soundtrack and writes it as <data dir>/dither3.ogg.
#include "OggWriter.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kLength = 146.5;
constexpr double kPi = 3.14159265358979323846;

// Placeholder piece: a slow chord pad over a steady kick, long enough for the picture.
void render(std::vector<float>& left, std::vector<float>& right) {
  const double chords[4][3] = {{220.0, 261.63, 329.63}, {174.61, 220.0, 261.63},
                               {196.0, 246.94, 293.66}, {164.81, 196.0, 246.94}};
  const double beat = 0.475;
  for (size_t i = 0; i < left.size(); ++i) {
    double t = double(i) / kRate;
    const double* chord = chords[int(t / (beat * 8)) % 4];
    double pad = 0;
    for (int n = 0; n < 3; ++n) pad += std::sin(2 * kPi * chord[n] * t) / 3;
    double phase = std::fmod(t, beat);
    double kick = std::sin(2 * kPi * (50 * phase + 80 * (1 - std::exp(-phase * 30)) / 30)) *
                  std::exp(-phase * 8);
    double mix = 0.25 * pad + (t > 6.682 ? 0.5 * kick : 0.0);
    left[i] = float(mix);
    right[i] = float(mix);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data dir>\n", argv[0]);
    return 2;
  }
  std::vector<float> left(size_t(kLength * kRate)), right(left.size());
  render(left, right);
  return writeOggVorbis(std::string(argv[1]) + "/dither3.ogg", left, right, kRate, 0.6f) ? 0 : 1;
}
