// e2e-find-sound: how closely, and where, a recording contains the start of a sound.
// Both files are raw mono 32-bit float samples at the same rate (sox -t f32 -c 1 -r RATE).
// Prints "<best normalized correlation 0..1> <its offset in samples>".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<float> ReadSamples(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  for (size_t i = 0; i < samples.size(); ++i) {
    float value = 0;
    std::copy_n(bytes.data() + i * sizeof(float), sizeof(float), reinterpret_cast<char*>(&value));
    samples[i] = value;
  }
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: e2e-find-sound RECORDING.f32 SOUND.f32 TEMPLATE-SAMPLES\n");
    return 2;
  }
  const std::vector<float> recording = ReadSamples(argv[1]);
  std::vector<float> sound = ReadSamples(argv[2]);
  const size_t length = std::min(sound.size(), static_cast<size_t>(std::strtoul(argv[3], nullptr, 10)));
  sound.resize(length);
  if (length == 0 || recording.size() < length) {
    std::printf("0 0\n");
    return 0;
  }
  double soundEnergy = 0;
  for (const float s : sound) soundEnergy += double{s} * s;
  // A running sum of the recording's energy over the window.
  double windowEnergy = 0;
  for (size_t i = 0; i < length; ++i) windowEnergy += double{recording[i]} * recording[i];
  double best = 0;
  size_t bestOffset = 0;
  for (size_t offset = 0; offset + length <= recording.size(); ++offset) {
    if (offset > 0) {
      const double leaving = recording[offset - 1];
      const double entering = recording[offset + length - 1];
      windowEnergy += entering * entering - leaving * leaving;
    }
    if (windowEnergy <= 1e-9 || soundEnergy <= 1e-9) continue;
    double product = 0;
    for (size_t i = 0; i < length; ++i) product += double{recording[offset + i]} * sound[i];
    const double correlation = product / std::sqrt(windowEnergy * soundEnergy);
    if (correlation > best) {
      best = correlation;
      bestOffset = offset;
    }
  }
  std::printf("%.4f %zu\n", best, bestOffset);
  return 0;
}
