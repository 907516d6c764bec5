// Sound building blocks for the song instruments: harmonic oscillators with a moving low-pass,
// frequency modulation, noise, filters and the conversion to 16-bit samples.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "tools/xm/xm_module.h"

namespace korvane::xm::synth {

inline constexpr double kC4 = 261.6255653;  // Hz

// Harmonic weights of the classic waveforms (h = 1 is the fundamental).
double Saw(int h);
double Square(int h);
double Triangle(int h);
double Sine(int h);
std::function<double(int)> Pulse(double duty);

// The gain of a two-pole resonant low-pass at `ratio` = frequency / cutoff; `resonance` is its Q
// (0.707 is flat, higher peaks at the cutoff).
double LowPassGain(double ratio, double resonance);

// A looped tone made of harmonics. The sample first plays an attack of `attackSeconds` in which
// the low-pass cutoff follows `cutoff` (Hz at the home note, time in seconds), then a loop of
// `loopCycles` cycles. A forward loop holds the brightness the attack ended at and joins
// seamlessly (each oscillator makes whole cycles over it); a ping-pong loop keeps sweeping across
// `loopCycles` and turns back at its ends, so a held note keeps moving.
struct Tone {
  std::function<double(int)> harmonic = Saw;
  // When set, the harmonic weights change over time instead (h, seconds), as a pulse's width.
  std::function<double(int, double)> moving;
  int harmonics = 16;
  std::vector<int> detunes = {0};  // each oscillator's extra cycles over the loop
  int period = 32;                 // samples a cycle: at most period / 2 harmonics are written
  int loopCycles = 64;
  double homeHz = kC4;  // the pitch the timings are meant for
  std::function<double(double)> cutoff = [](double) { return 20000.0; };
  double resonance = 0.707;
  double attackSeconds = 0;
  LoopType loop = LoopType::Forward;
};

// Frequency modulation: a sine carrier at `carrier` times the note, its phase pushed by a sine
// modulator at `modulator` times the note with depth `index(t)`; both ratios whole or half
// numbers so that the loop of `loopCycles` cycles joins.
struct FmTone {
  double carrier = 1;
  double modulator = 1;
  std::function<double(double)> index = [](double) { return 1.0; };
  int period = 64;
  int loopCycles = 32;
  double homeHz = kC4;
  double attackSeconds = 0;
  double detuneCycles = 0;  // a second carrier this many cycles apart over the loop (0: none)
};

// A sample ready for an instrument: 16-bit, peak at `peak` of full scale, tuned so that the
// note C-4 plays the tone's written pitch (the sample's loop set as designed).
Sample MakeToneSample(const Tone& tone, const char* name);
Sample MakeFmSample(const FmTone& tone, const char* name);
// A one-shot (or looped from `loopFrom`) drum sample at `rate`; C-4 plays it unchanged.
Sample MakeDrumSample(const std::vector<double>& hit, double rate, const char* name,
                      int64_t loopFrom = -1);

// Deterministic white noise in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : random_(seed) {}
  double Next();

 private:
  std::minstd_rand random_;
};

// A biquad filter (the audio cookbook's forms) whose corner may move from sample to sample.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, double rate) : kind_(kind), rate_(rate) {}
  double Process(double in, double cornerHz, double q);

 private:
  Kind kind_;
  double rate_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Scales samples so that the highest magnitude is `peak` of full scale, as 16-bit values.
std::vector<int16_t> ToPcm(const std::vector<double>& samples, double peak = 0.9);

}  // namespace korvane::xm::synth
