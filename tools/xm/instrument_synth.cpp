// Instruments for the game's songs, synthesized by adding band-limited harmonics and shaping noise.
#include "tools/xm/instrument_synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

namespace korvane::xm {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kC4 = 261.6255653;
constexpr int kPeriod = 128;  // samples per cycle of C-4 in the tonal samples
constexpr double kDrumRate = 44100.0;

// One loop of `cycles` periods summing oscillators; each oscillator makes (cycles + detune) cycles
// over the loop, so the loop joins seamlessly. `amplitude(h)` weighs harmonic h (0 = absent).
std::vector<double> AdditiveLoop(int cycles, const std::vector<int>& detunes, int harmonics,
                                 const std::function<double(int)>& amplitude) {
  const size_t length = static_cast<size_t>(cycles * kPeriod);
  std::vector<double> out(length, 0.0);
  for (int detune : detunes) {
    const double step = kTwoPi * static_cast<double>(cycles + detune) / static_cast<double>(length);
    for (int h = 1; h <= harmonics; ++h) {
      const double a = amplitude(h);
      if (a == 0.0) continue;
      for (size_t i = 0; i < length; ++i) out[i] += a * std::sin(step * h * static_cast<double>(i));
    }
  }
  return out;
}

std::vector<int16_t> ToPcm(const std::vector<double>& samples, double peak = 0.9) {
  double highest = 1e-9;
  for (double s : samples) highest = std::max(highest, std::abs(s));
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    pcm[i] = static_cast<int16_t>(std::lround(samples[i] / highest * peak * 32767.0));
  }
  return pcm;
}

Instrument Tonal(const char* name, const std::vector<double>& loop, uint8_t volume,
                 uint8_t panning) {
  Instrument instrument;
  instrument.name = name;
  instrument.sample.name = name;
  instrument.sample.data = ToPcm(loop);
  instrument.sample.loop = LoopType::Forward;
  instrument.sample.loopStart = 0;
  instrument.sample.loopLength = static_cast<uint32_t>(loop.size());
  instrument.sample.volume = volume;
  instrument.sample.panning = panning;
  TuneSample(instrument.sample, kC4 * kPeriod);
  return instrument;
}

Instrument Drum(const char* name, const std::vector<double>& hit, uint8_t volume, uint8_t panning) {
  Instrument instrument;
  instrument.name = name;
  instrument.sample.name = name;
  instrument.sample.data = ToPcm(hit, 0.95);
  instrument.sample.volume = volume;
  instrument.sample.panning = panning;
  TuneSample(instrument.sample, kDrumRate);
  return instrument;
}

// A held envelope: rises, settles to `sustain` while the key is down, then fades at `fadeout`.
void HeldEnvelope(Instrument& instrument, uint16_t attack, uint16_t decay, uint16_t sustain,
                  uint16_t fadeout) {
  if (attack == 0) {
    instrument.volumeEnvelope.points = {{0, 64}, {decay, sustain}};
  } else {
    instrument.volumeEnvelope.points = {
        {0, 0}, {attack, 64}, {static_cast<uint16_t>(attack + decay), sustain}};
  }
  instrument.volumeEnvelope.sustainPoint =
      static_cast<int>(instrument.volumeEnvelope.points.size()) - 1;
  instrument.fadeout = fadeout;
}

// Deterministic white noise in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : random_(seed) {}
  double Next() {
    return static_cast<double>(random_() - std::minstd_rand::min()) /
               static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min()) * 2.0 -
           1.0;
  }

 private:
  std::minstd_rand random_;
};

}  // namespace

Instrument SawLead(uint8_t panning) {
  auto loop = AdditiveLoop(128, {0, 1}, 16, [](int h) { return 1.0 / h * std::exp(-h / 14.0); });
  Instrument lead = Tonal("saw lead", loop, 44, panning);
  HeldEnvelope(lead, 2, 14, 46, 0x500);
  lead.vibratoType = 0;
  lead.vibratoSweep = 40;
  lead.vibratoDepth = 3;
  lead.vibratoRate = 10;
  return lead;
}

Instrument PulseLead(uint8_t panning) {
  const double duty = 0.25;
  auto loop = AdditiveLoop(128, {0, 1}, 18, [&](int h) {
    return std::sin(std::numbers::pi * h * duty) / h * std::exp(-h / 20.0);
  });
  Instrument lead = Tonal("pulse lead", loop, 40, panning);
  HeldEnvelope(lead, 1, 10, 44, 0x700);
  return lead;
}

Instrument ElectricPiano(uint8_t panning) {
  auto loop = AdditiveLoop(64, {0, 1}, 6, [](int h) {
    const double weights[] = {0, 1.0, 0.35, 0.12, 0.06, 0.0, 0.03};
    return weights[h];
  });
  Instrument keys = Tonal("electric piano", loop, 52, panning);
  keys.volumeEnvelope.points = {{0, 64}, {8, 50}, {40, 30}, {140, 14}, {320, 0}};
  keys.fadeout = 0x300;
  keys.vibratoSweep = 0;
  keys.vibratoDepth = 2;
  keys.vibratoRate = 6;
  return keys;
}

Instrument Bass() {
  auto loop = AdditiveLoop(16, {0}, 12,
                           [](int h) { return (h == 1 ? 1.6 : 0.7 / h) * std::exp(-h / 8.0); });
  Instrument bass = Tonal("bass", loop, 56, 128);
  HeldEnvelope(bass, 0, 10, 40, 0x900);
  return bass;
}

Instrument Pad(uint8_t panning) {
  auto loop = AdditiveLoop(128, {-1, 0, 1}, 12, [](int h) { return 1.0 / std::pow(h, 1.7); });
  Instrument pad = Tonal("pad", loop, 30, panning);
  HeldEnvelope(pad, 36, 30, 52, 0x180);
  return pad;
}

Instrument Pluck(uint8_t panning) {
  auto loop =
      AdditiveLoop(16, {0}, 15, [](int h) { return h % 2 == 1 ? 1.0 / (h * h) : 0.15 / (h * h); });
  Instrument pluck = Tonal("pluck", loop, 40, panning);
  pluck.volumeEnvelope.points = {{0, 64}, {4, 40}, {14, 12}, {40, 0}};
  pluck.fadeout = 0x800;
  return pluck;
}

Instrument Kick() {
  const size_t length = static_cast<size_t>(0.38 * kDrumRate);
  std::vector<double> hit(length);
  double phase = 0.0;
  for (size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kDrumRate;
    const double frequency = 46.0 + 120.0 * std::exp(-t / 0.035);
    phase += kTwoPi * frequency / kDrumRate;
    hit[i] = std::sin(phase) * std::exp(-t / 0.13) +
             0.4 * std::exp(-t / 0.002) * std::sin(kTwoPi * 1800.0 * t);
    hit[i] = std::tanh(1.6 * hit[i]);
  }
  return Drum("kick", hit, 64, 128);
}

Instrument Snare() {
  const size_t length = static_cast<size_t>(0.26 * kDrumRate);
  std::vector<double> hit(length);
  Noise noise(7);
  double low = 0.0;
  for (size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kDrumRate;
    const double white = noise.Next();
    low += 0.35 * (white - low);
    const double body = std::sin(kTwoPi * 185.0 * t) * std::exp(-t / 0.045) +
                        0.5 * std::sin(kTwoPi * 330.0 * t) * std::exp(-t / 0.03);
    hit[i] = 0.8 * body + (white - 0.6 * low) * std::exp(-t / 0.075);
  }
  return Drum("snare", hit, 46, 136);
}

namespace {

// A hi-hat: differentiated noise (only its highs) with an exponential decay.
Instrument Hat(const char* name, double seconds, uint32_t seed, double decay, uint8_t volume,
               uint8_t panning) {
  const size_t length = static_cast<size_t>(seconds * kDrumRate);
  std::vector<double> hit(length);
  Noise noise(seed);
  double previous = 0.0;
  for (size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kDrumRate;
    const double white = noise.Next();
    hit[i] = (white - previous) * std::exp(-t / decay);
    previous = white;
  }
  return Drum(name, hit, volume, panning);
}

}  // namespace

Instrument ClosedHat() {
  return Hat("closed hat", 0.07, 21, 0.016, 26, 160);
}

Instrument OpenHat() {
  return Hat("open hat", 0.32, 42, 0.11, 22, 100);
}

}  // namespace korvane::xm
