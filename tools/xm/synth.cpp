// Sound building blocks for the song instruments.
#include "tools/xm/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvane::xm::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// sin(2 pi * numerator / denominator) with the numerator taken modulo the denominator first, so
// that a loop of whole cycles repeats exactly.
double Turn(int64_t numerator, int64_t denominator) {
  return std::sin(kTwoPi * static_cast<double>(numerator % denominator) /
                  static_cast<double>(denominator));
}

// Scales the values so the loudest reaches `peak` of full scale, clamps a negative loop start or
// length to 0, and tunes the sample from the rate at which it plays C4.
Sample Finish(std::vector<double> values, const char* name, LoopType loop, int64_t loopStart,
              int64_t loopLength, double rateAtC4, double peak) {
  Sample sample;
  sample.name = name;
  sample.data = ToPcm(values, peak);
  sample.loop = loop;
  sample.loopStart = static_cast<uint32_t>(std::max<int64_t>(loopStart, 0));
  sample.loopLength = static_cast<uint32_t>(std::max<int64_t>(loopLength, 0));
  TuneSample(sample, rateAtC4);
  return sample;
}

}  // namespace

// Each weight function gives the amplitude of harmonic h.
double Saw(int h) {
  return 1.0 / h;
}

double Square(int h) {
  return h % 2 == 1 ? 1.0 / h : 0.0;
}

double Triangle(int h) {
  if (h % 2 == 0) return 0.0;
  // Odd harmonics alternate in sign and fall as 1/h squared: h=1 gives +1, h=3 gives -1/9, h=5
  // gives +1/25.
  return ((h / 2) % 2 == 0 ? 1.0 : -1.0) / (static_cast<double>(h) * h);
}

double Sine(int h) {
  return h == 1 ? 1.0 : 0.0;
}

std::function<double(int)> Pulse(double duty) {
  // A duty of 0.5 makes sin(pi * h / 2) vanish for even h, so the result approaches the square's
  // weights.
  return [duty](int h) { return std::sin(std::numbers::pi * h * duty) / h; };
}

// Magnitude of a resonant two-pole low-pass at ratio = frequency / cutoff: 1 at ratio 0, and
// `resonance` at ratio 1.
double LowPassGain(double ratio, double resonance) {
  const double r2 = ratio * ratio;
  return 1.0 / std::sqrt((1.0 - r2) * (1.0 - r2) + r2 / (resonance * resonance));
}

Sample MakeToneSample(const Tone& tone, const char* name) {
  // The rate is chosen so that one cycle of the home note is exactly `period` samples; period 64
  // at 440 Hz gives 28160. The loop of loopCycles periods follows an unlooped attack.
  const double rate = tone.period * tone.homeHz;
  const int64_t attack = std::lround(tone.attackSeconds * rate);
  const int64_t loopLength = static_cast<int64_t>(tone.loopCycles) * tone.period;
  const int64_t total = attack + loopLength;
  std::vector<double> out(static_cast<size_t>(total), 0.0);

  struct Partial {
    int harmonic;
    int64_t turns;     // cycles over the loop
    double weight;     // the oscillator's own weight of this harmonic
    double frequency;  // Hz at the home note
  };
  std::vector<Partial> partials;
  for (int detune : tone.detunes) {
    // A detune adds whole cycles over the loop: loopCycles 100 and detune 1 give a stretch of
    // 1.01. Each partial still ends its turns exactly at the loop's end, so the loop joins without
    // a click.
    const double stretch = static_cast<double>(tone.loopCycles + detune) / tone.loopCycles;
    for (int h = 1; h <= tone.harmonics; ++h) {
      const double weight = tone.moving ? 1.0 : tone.harmonic(h);
      // Zero weights are skipped, and so are partials with fewer than two samples per cycle, which
      // would alias.
      if (weight == 0.0 || h * stretch >= tone.period / 2.0) continue;
      partials.push_back({h, static_cast<int64_t>(tone.loopCycles + detune) * h, weight,
                          h * stretch * tone.homeHz});
    }
  }
  // Each partial's loudness at time t: its weight through the low-pass.
  const auto gains = [&](double t, std::vector<double>& into) {
    const double cutoff = tone.cutoff(t);
    into.resize(partials.size());
    for (size_t k = 0; k < partials.size(); ++k) {
      const Partial& p = partials[k];
      const double weight = tone.moving ? tone.moving(p.harmonic, t) : p.weight;
      into[k] = weight * LowPassGain(p.frequency / cutoff, tone.resonance);
    }
  };
  // Gains at the end of the attack are computed once and reused for the loop. A ping-pong loop
  // instead recomputes them at every sample across the whole sample.
  std::vector<double> held;
  gains(tone.attackSeconds, held);
  std::vector<double> now;
  for (int64_t i = 0; i < total; ++i) {
    const bool moving = i < attack || tone.loop == LoopType::PingPong;
    if (moving) gains(static_cast<double>(i) / rate, now);
    const std::vector<double>& gain = moving ? now : held;
    double value = 0.0;
    for (size_t k = 0; k < partials.size(); ++k)
      value += gain[k] * Turn(partials[k].turns * i, loopLength);
    out[static_cast<size_t>(i)] = value;
  }
  return Finish(std::move(out), name, tone.loop, attack, loopLength, tone.period * kC4, 0.9);
}

Sample MakeFmSample(const FmTone& tone, const char* name) {
  const double rate = tone.period * tone.homeHz;
  const int64_t attack = std::lround(tone.attackSeconds * rate);
  const int64_t loopLength = static_cast<int64_t>(tone.loopCycles) * tone.period;
  const int64_t total = attack + loopLength;
  // Twice the cycles over the loop, so half ratios stay whole numbers.
  const int64_t twice = 2 * loopLength;
  const auto carrierTurns = std::lround(2 * tone.carrier * tone.loopCycles);
  const auto modulatorTurns = std::lround(2 * tone.modulator * tone.loopCycles);
  const auto detunedTurns = std::lround(2 * tone.carrier * (tone.loopCycles + tone.detuneCycles));
  // The modulation index follows tone.index only through the attack and is then held.
  const double heldIndex = tone.index(tone.attackSeconds);
  std::vector<double> out(static_cast<size_t>(total), 0.0);
  for (int64_t i = 0; i < total; ++i) {
    const double index = i < attack ? tone.index(static_cast<double>(i) / rate) : heldIndex;
    const double push = index * Turn(modulatorTurns * i, twice);
    const auto phase = [&](int64_t turns) {
      return std::sin(
          kTwoPi * static_cast<double>((turns * i) % twice) / static_cast<double>(twice) + push);
    };
    double value = phase(carrierTurns);
    // The two carriers are averaged so that the sum stays within -1..1.
    if (tone.detuneCycles != 0) value = 0.5 * (value + phase(detunedTurns));
    out[static_cast<size_t>(i)] = value;
  }
  return Finish(std::move(out), name, LoopType::Forward, attack, loopLength, tone.period * kC4,
                0.9);
}

Sample MakeDrumSample(const std::vector<double>& hit, double rate, const char* name,
                      int64_t loopFrom) {
  // A negative loopFrom makes a one-shot hit; otherwise the loop runs from loopFrom to the last
  // sample.
  const bool looped = loopFrom >= 0;
  const auto size = static_cast<int64_t>(hit.size());
  return Finish(hit, name, looped ? LoopType::Forward : LoopType::None, looped ? loopFrom : 0,
                looped ? size - loopFrom : 0, rate, 0.95);
}

double Noise::Next() {
  // Maps the generator's output range linearly onto -1..1.
  return static_cast<double>(random_() - std::minstd_rand::min()) /
             static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min()) * 2.0 -
         1.0;
}

double Biquad::Process(double in, double cornerHz, double q) {
  // The corner is clamped between 10 Hz and 0.45 of the rate, which keeps w0 below the Nyquist
  // frequency. The band-pass has a peak gain of 1.
  const double w0 = kTwoPi * std::clamp(cornerHz, 10.0, rate_ * 0.45) / rate_;
  const double cosine = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * q);
  double b0 = 0, b1 = 0, b2 = 0;
  switch (kind_) {
    case Kind::LowPass:
      b0 = b2 = (1.0 - cosine) / 2.0;
      b1 = 1.0 - cosine;
      break;
    case Kind::HighPass:
      b0 = b2 = (1.0 + cosine) / 2.0;
      b1 = -(1.0 + cosine);
      break;
    case Kind::BandPass:
      b0 = alpha;
      b2 = -alpha;
      break;
  }
  const double a0 = 1.0 + alpha;
  // The feedback terms are -2 cos(w0) and 1 - alpha, all divided by a0. The history shifts after
  // each call, so one filter serves one signal, fed sample by sample in order.
  const double out =
      (b0 * in + b1 * x1_ + b2 * x2_ - (-2.0 * cosine) * y1_ - (1.0 - alpha) * y2_) / a0;
  x2_ = x1_;
  x1_ = in;
  y2_ = y1_;
  y1_ = out;
  return out;
}

std::vector<int16_t> ToPcm(const std::vector<double>& samples, double peak) {
  // The tiny floor keeps an all-zero input from dividing by zero, and it stays zero. Peak 0.9 puts
  // the loudest sample at 29490.
  double highest = 1e-9;
  for (double s : samples) highest = std::max(highest, std::abs(s));
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    pcm[i] = static_cast<int16_t>(std::lround(samples[i] / highest * peak * 32767.0));
  }
  return pcm;
}

}  // namespace korvane::xm::synth
