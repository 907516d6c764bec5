// The game's six sound effects, synthesized from oscillators, noise and envelopes.
#include "tools/soundgen/effect_sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace korvane::soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = kEffectRate;

size_t Frames(double seconds) {
  return static_cast<size_t>(seconds * kRate);
}

// A sine whose frequency moves exponentially from `from` to `to` Hz, decaying with time constant
// `tau`.
void AddSweep(std::vector<float>& out, double start, double length, double from, double to,
              double tau, double level, double attack = 0.002) {
  double phase = 0.0;
  const size_t first = Frames(start);
  const size_t count = Frames(length);
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double frequency = from * std::pow(to / from, t / length);
    phase += kTwoPi * frequency / kRate;
    const double envelope = std::min(1.0, t / attack) * std::exp(-t / tau);
    out[first + i] += static_cast<float>(level * envelope * std::sin(phase));
  }
}

// A bell-like tone: a fundamental with a few softer partials, each dying faster than the one below.
void AddBell(std::vector<float>& out, double start, double frequency, double tau, double level) {
  const double partials[][2] = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.18}, {4.2, 0.08}};
  for (const auto& partial : partials) {
    AddSweep(out, start, 6.0 * tau, frequency * partial[0], frequency * partial[0],
             tau / partial[0], level * partial[1]);
  }
}

// A soft square (odd harmonics, rounded) at a fixed pitch with an attack and a linear release.
void AddSoftSquare(std::vector<float>& out, double start, double length, double frequency,
                   double level) {
  const size_t first = Frames(start);
  const size_t count = Frames(length);
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double phase = kTwoPi * frequency * t;
    const double wave = std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5;
    const double vibrato = 1.0 + 0.003 * std::sin(kTwoPi * 6.0 * t);
    const double envelope = std::min(1.0, t / 0.004) * std::max(0.0, 1.0 - t / length);
    out[first + i] += static_cast<float>(level * envelope * wave * vibrato);
  }
}

// Noise through a one-pole filter: `brightness` near 1 keeps the highs, near 0 keeps the lows.
void AddNoise(std::vector<float>& out, double start, double tau, double brightness, double level,
              uint32_t seed) {
  std::minstd_rand random(seed);
  std::uniform_real_distribution<double> white(-1.0, 1.0);
  double low = 0.0;
  double previous = 0.0;
  const size_t first = Frames(start);
  for (size_t i = first; i < out.size(); ++i) {
    const double t = static_cast<double>(i - first) / kRate;
    const double sample = white(random);
    low += (1.0 - brightness) * (sample - low);
    const double high = sample - previous;  // a first difference for the bright part
    previous = sample;
    const double filtered = (1.0 - brightness) * low * 2.0 + brightness * high * 0.5;
    out[i] += static_cast<float>(level * std::exp(-t / tau) * filtered);
  }
}

// Scales to a peak of `peak` and fades the last 5 ms so nothing clicks at the end.
void Finish(std::vector<float>& samples, float peak) {
  float highest = 0.0f;
  for (float s : samples) highest = std::max(highest, std::abs(s));
  if (highest > 0.0f) {
    for (float& s : samples) s *= peak / highest;
  }
  const size_t fade = std::min(samples.size(), Frames(0.005));
  for (size_t i = 0; i < fade; ++i) {
    samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
}

// A wall bounce: a short, dull knock.
std::vector<float> WallBounce() {
  std::vector<float> out(Frames(0.09));
  AddSweep(out, 0.0, 0.09, 420.0, 260.0, 0.018, 1.0, 0.0008);
  AddSweep(out, 0.0, 0.09, 1150.0, 900.0, 0.006, 0.35, 0.0005);
  AddNoise(out, 0.0, 0.004, 0.6, 0.5, 11);
  Finish(out, 0.7f);
  return out;
}

// A paddle's return: a round, ringing "pong".
std::vector<float> PaddleReturn() {
  std::vector<float> out(Frames(0.18));
  AddSweep(out, 0.0, 0.18, 700.0, 680.0, 0.045, 1.0);
  AddSweep(out, 0.0, 0.18, 1400.0, 1360.0, 0.02, 0.3);
  AddSweep(out, 0.0, 0.18, 2100.0, 2040.0, 0.01, 0.12);
  AddNoise(out, 0.0, 0.003, 0.8, 0.25, 22);
  Finish(out, 0.8f);
  return out;
}

// A smash: a hard crack with a falling zap behind it.
std::vector<float> Smash() {
  std::vector<float> out(Frames(0.28));
  AddSweep(out, 0.0, 0.28, 1600.0, 180.0, 0.09, 0.9, 0.001);
  AddSweep(out, 0.0, 0.28, 2400.0, 270.0, 0.05, 0.4, 0.001);
  AddSweep(out, 0.0, 0.12, 110.0, 50.0, 0.05, 0.8, 0.001);
  AddNoise(out, 0.0, 0.03, 0.5, 0.9, 33);
  for (float& s : out) s = static_cast<float>(std::tanh(1.8 * s));  // a little grit
  Finish(out, 0.9f);
  return out;
}

// A lost smash charge: a sagging, wobbling tone.
std::vector<float> LostCharge() {
  std::vector<float> out(Frames(0.32));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double frequency =
        520.0 * std::pow(0.3, t / 0.32) * (1.0 + 0.04 * std::sin(kTwoPi * 18.0 * t));
    phase += kTwoPi * frequency / kRate;
    const double triangle = 2.0 / std::numbers::pi * std::asin(std::sin(phase));
    const double envelope = std::min(1.0, t / 0.01) * (1.0 - t / 0.32);
    out[i] = static_cast<float>(envelope * triangle);
  }
  Finish(out, 0.7f);
  return out;
}

// The player's point: a bright rising arpeggio.
std::vector<float> PlayerPoint() {
  std::vector<float> out(Frames(0.42));
  const double notes[] = {523.25, 659.26, 783.99, 1046.5};  // C5 E5 G5 C6
  for (size_t n = 0; n < 4; ++n) AddBell(out, 0.065 * static_cast<double>(n), notes[n], 0.09, 1.0);
  Finish(out, 0.8f);
  return out;
}

// The computer's point: a falling minor figure.
std::vector<float> ComputerPoint() {
  std::vector<float> out(Frames(0.45));
  const double notes[] = {392.0, 311.13, 261.63};  // G4 Eb4 C4
  for (size_t n = 0; n < 3; ++n) {
    AddSoftSquare(out, 0.11 * static_cast<double>(n), n == 2 ? 0.23 : 0.12, notes[n], 1.0);
  }
  Finish(out, 0.75f);
  return out;
}

}  // namespace

std::vector<EffectSound> SynthesizeEffects() {
  return {
      {"Ballhit1", WallBounce()}, {"Ballhit2", PaddleReturn()}, {"Ballhit3", Smash()},
      {"Miss", LostCharge()},     {"Score1", PlayerPoint()},    {"Score2", ComputerPoint()},
  };
}

}  // namespace korvane::soundgen
