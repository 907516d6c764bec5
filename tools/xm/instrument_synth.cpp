// The song instruments, synthesized from harmonics and noise.
#include "tools/xm/instrument_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "tools/xm/synth.h"

namespace korvane::xm {
namespace {

using synth::Biquad;
using synth::Noise;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Drums render at 22050 Hz; hats, rim, shaker and the noise loops use 44100, which leaves their
// high noise bands room below half the rate.
constexpr double kDrumRate = 22050.0;
constexpr double kCymbalRate = 44100.0;
constexpr double kA1 = 55.0;
// One octave above synth::kC4.
constexpr double kC5 = 2.0 * synth::kC4;

// The given volume and panning are set on the sample, replacing whatever the sample builder put
// there.
Instrument Make(const char* name, Sample sample, uint8_t volume, uint8_t panning) {
  Instrument instrument;
  instrument.name = name;
  instrument.sample = std::move(sample);
  instrument.sample.volume = volume;
  instrument.sample.panning = panning;
  return instrument;
}

// Rises in `attack` ticks, falls to `sustain` over `decay` more and holds it while the key is
// down; after the key is let go it fades by `fadeout` each tick.
Envelope Held(uint16_t attack, uint16_t decay, uint16_t sustain) {
  Envelope envelope;
  if (attack == 0) {
    // With no attack the level starts full at tick 0 and falls to sustain by tick decay.
    envelope.points = {{0, 64}, {decay, sustain}};
  } else {
    // Held(1, 12, 46) gives (0,0) (1,64) (13,46).
    envelope.points = {{0, 0}, {attack, 64}, {static_cast<uint16_t>(attack + decay), sustain}};
  }
  // The last point is the sustain point, so the level stays there until release.
  envelope.sustainPoint = static_cast<int>(envelope.points.size()) - 1;
  return envelope;
}

// Falls away by itself along the points, whether or not the key is held.
Envelope Falling(std::vector<EnvelopePoint> points) {
  // No sustain point or loop is set, so the level follows the points to their end.
  Envelope envelope;
  envelope.points = std::move(points);
  return envelope;
}

// Rises, then swells between two levels for as long as it sounds.
Envelope Swelling(uint16_t attack, uint16_t low, uint16_t high, uint16_t period) {
  Envelope envelope;
  const auto half = static_cast<uint16_t>(period / 2);
  // Swelling(36, 46, 60, 96) gives (0,0) (36,60) (84,46) (132,60); the loop from point 1 to point
  // 3 repeats the swell from tick 36 on.
  envelope.points = {{0, 0},
                     {attack, high},
                     {static_cast<uint16_t>(attack + half), low},
                     {static_cast<uint16_t>(attack + period), high}};
  envelope.loopStart = 1;
  envelope.loopEnd = 3;
  return envelope;
}

// Drifts from side to side around the channel's place.
Envelope Drifting(uint16_t period, uint16_t width) {
  Envelope envelope;
  const auto quarter = static_cast<uint16_t>(period / 4);
  // 32 is the centre. Drifting(160, 10) gives (0,32) (40,42) (120,22) (160,32), looped whole.
  envelope.points = {{0, 32},
                     {quarter, static_cast<uint16_t>(32 + width)},
                     {static_cast<uint16_t>(3 * quarter), static_cast<uint16_t>(32 - width)},
                     {static_cast<uint16_t>(4 * quarter), 32}};
  envelope.loopStart = 0;
  envelope.loopEnd = 3;
  return envelope;
}

// Each instrument given vibrato here gets type 0 with the sweep, depth and rate passed.
void Vibrato(Instrument& instrument, uint8_t sweep, uint8_t depth, uint8_t rate) {
  instrument.vibratoType = 0;
  instrument.vibratoSweep = sweep;
  instrument.vibratoDepth = depth;
  instrument.vibratoRate = rate;
}

// A cutoff that falls exponentially from `from` to `to` Hz with time constant `tau` seconds.
std::function<double(double)> Closing(double from, double to, double tau) {
  // At t = 0 the cutoff equals from; after one tau it has covered about 63% of the way to to. With
  // from below to, the filter opens instead of closing.
  return [=](double t) { return to + (from - to) * std::exp(-t / tau); };
}

std::vector<double> Silence(double seconds, double rate) {
  // The length truncates seconds times rate: 0.05 s at 44100 is 2205 samples.
  return std::vector<double>(static_cast<size_t>(seconds * rate), 0.0);
}

// The last few milliseconds fade to nothing, so a hit left to ring ends without a step.
void FadeTail(std::vector<double>& hit) {
  // The fade covers at most 64 samples; a shorter hit is faded over its whole length.
  const size_t length = std::min<size_t>(64, hit.size());
  for (size_t i = 0; i < length; ++i)
    hit[hit.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(length);
}

double Seconds(size_t i, double rate) {
  return static_cast<double>(i) / rate;
}

}  // namespace

Instrument Kick(const KickDesign& d) {
  // The hit lasts 2.8 decay time constants, by which time the body is down to about e^-2.8, or 6%.
  auto hit = Silence(d.decay * 2.8, kDrumRate);
  double phase = 0.0;
  for (size_t i = 0; i < hit.size(); ++i) {
    const double t = Seconds(i, kDrumRate);
    // Phase is accumulated instead of computed from t, so the sweep from startHz toward endHz,
    // with time constant drop, stays continuous.
    phase += kTwoPi * (d.endHz + (d.startHz - d.endHz) * std::exp(-t / d.drop)) / kDrumRate;
    const double body = std::sin(phase) * std::exp(-t / d.decay);
    // A 1500 Hz tick that dies within a few milliseconds.
    const double click = d.click * std::exp(-t / 0.0025) * std::sin(kTwoPi * 1500.0 * t);
    // tanh soft-clips the sum; a larger drive flattens it toward a square.
    hit[i] = std::tanh(d.drive * (body + click));
  }
  FadeTail(hit);
  return Make("kick", synth::MakeDrumSample(hit, kDrumRate, "kick"), 64, 128);
}

Instrument Snare(double toneHz, double noiseDecay, double brightnessHz, uint32_t seed) {
  auto hit = Silence(noiseDecay * 3.0, kDrumRate);
  Noise noise(seed);
  Biquad highs(Biquad::Kind::HighPass, kDrumRate);
  Biquad lows(Biquad::Kind::LowPass, kDrumRate);
  for (size_t i = 0; i < hit.size(); ++i) {
    const double t = Seconds(i, kDrumRate);
    // The pitch starts 30% high and settles within tens of milliseconds; a second partial at 1.76
    // times the pitch fades faster.
    const double pitch = toneHz * (1.0 + 0.3 * std::exp(-t / 0.01));
    const double body = std::sin(kTwoPi * pitch * t) * std::exp(-t / 0.06) +
                        0.45 * std::sin(kTwoPi * pitch * 1.76 * t) * std::exp(-t / 0.03);
    // Noise is high-passed at brightnessHz and then low-passed at 9000, leaving a band.
    const double rattle = lows.Process(highs.Process(noise.Next(), brightnessHz, 0.7), 9000, 0.7);
    // Driven a little, so the crack stays loud for its length.
    hit[i] = std::tanh(1.8 * (0.9 * body + 1.3 * rattle * std::exp(-t / noiseDecay)));
  }
  FadeTail(hit);
  return Make("snare", synth::MakeDrumSample(hit, kDrumRate, "snare"), 56, 128);
}

Instrument Clap(double decay, uint32_t seed) {
  // 40 ms for the slaps, plus four tail time constants.
  auto hit = Silence(0.04 + decay * 4.0, kDrumRate);
  Noise noise(seed);
  Biquad band(Biquad::Kind::BandPass, kDrumRate);
  for (size_t i = 0; i < hit.size(); ++i) {
    const double t = Seconds(i, kDrumRate);
    // Three quick slaps, then the room's tail.
    double shape = std::exp(-t / decay) * (t > 0.024 ? 1.0 : 0.0);
    for (double start : {0.0, 0.009, 0.017}) {
      // Slaps start at 0, 9 and 17 ms, each decaying with a 3 ms constant; max keeps whichever of
      // slap and tail is louder.
      if (t >= start && t < start + 0.007) shape = std::max(shape, std::exp(-(t - start) / 0.003));
    }
    hit[i] = std::tanh(2.5 * band.Process(noise.Next(), 1300.0, 1.2) * shape);
  }
  FadeTail(hit);
  return Make("clap", synth::MakeDrumSample(hit, kDrumRate, "clap"), 56, 120);
}

Instrument ClosedHat(double decay, double brightnessHz, uint32_t seed) {
  // The hit lasts 4.5 time constants.
  auto hit = Silence(decay * 4.5, kCymbalRate);
  Noise noise(seed);
  Biquad highs(Biquad::Kind::HighPass, kCymbalRate);
  for (size_t i = 0; i < hit.size(); ++i) {
    const double t = Seconds(i, kCymbalRate);
    hit[i] = highs.Process(noise.Next(), brightnessHz, 0.9) * std::exp(-t / decay);
  }
  FadeTail(hit);
  return Make("closed hat", synth::MakeDrumSample(hit, kCymbalRate, "closed hat"), 36, 150);
}

Instrument OpenHat(uint32_t seed) {
  // A 4096-sample loop of filtered noise; how long it is heard comes from the volume envelope.
  std::vector<double> loop(4096);
  Noise noise(seed);
  Biquad highs(Biquad::Kind::HighPass, kCymbalRate);
  // Run the filter in before keeping anything, so the loop has no start-up in it.
  for (int i = 0; i < 512; ++i) highs.Process(noise.Next(), 7000.0, 0.8);
  for (double& s : loop) s = highs.Process(noise.Next(), 7000.0, 0.8);
  Instrument hat =
      Make("open hat", synth::MakeDrumSample(loop, kCymbalRate, "open hat", 0), 30, 110);
  // With no sustain point, the hat dies by tick 30 even while the key is held.
  hat.volumeEnvelope = Falling({{0, 64}, {4, 40}, {14, 14}, {30, 0}});
  return hat;
}

Instrument Rim() {
  auto hit = Silence(0.05, kCymbalRate);
  Biquad band(Biquad::Kind::BandPass, kCymbalRate);
  // The seed is fixed, so every call builds the same rim sample.
  Noise noise(3);
  for (size_t i = 0; i < hit.size(); ++i) {
    const double t = Seconds(i, kCymbalRate);
    // Two sine partials at 1700 and 820 die with an 8 ms constant over a band-passed noise click
    // that dies with 4 ms.
    hit[i] = (std::sin(kTwoPi * 1700.0 * t) + 0.6 * std::sin(kTwoPi * 820.0 * t)) *
                 std::exp(-t / 0.008) +
             0.4 * band.Process(noise.Next(), 3500.0, 2.0) * std::exp(-t / 0.004);
  }
  FadeTail(hit);
  return Make("rim", synth::MakeDrumSample(hit, kCymbalRate, "rim"), 40, 150);
}

Instrument Tom(double hz) {
  auto hit = Silence(0.5, kDrumRate);
  double phase = 0.0;
  for (size_t i = 0; i < hit.size(); ++i) {
    const double t = Seconds(i, kDrumRate);
    // The pitch starts at 1.5 times hz and drops to hz over about 30 ms; the accumulated phase
    // keeps the glide smooth.
    phase += kTwoPi * hz * (1.0 + 0.5 * std::exp(-t / 0.03)) / kDrumRate;
    hit[i] = std::tanh(1.3 * std::sin(phase) * std::exp(-t / 0.15));
  }
  FadeTail(hit);
  return Make("tom", synth::MakeDrumSample(hit, kDrumRate, "tom"), 52, 128);
}

Instrument Shaker(uint32_t seed) {
  auto hit = Silence(0.09, kCymbalRate);
  Noise noise(seed);
  Biquad band(Biquad::Kind::BandPass, kCymbalRate);
  for (size_t i = 0; i < hit.size(); ++i) {
    const double t = Seconds(i, kCymbalRate);
    // The first factor rises with a 12 ms constant and the second falls with 25 ms, giving a soft
    // start instead of a click.
    const double shape = (1.0 - std::exp(-t / 0.012)) * std::exp(-t / 0.025);
    hit[i] = band.Process(noise.Next(), 6500.0, 1.0) * shape;
  }
  FadeTail(hit);
  return Make("shaker", synth::MakeDrumSample(hit, kCymbalRate, "shaker"), 30, 170);
}

Instrument NoiseWash(uint32_t seed) {
  std::vector<double> loop(4096);
  Noise noise(seed);
  Biquad highs(Biquad::Kind::HighPass, kCymbalRate);
  // As in OpenHat, 512 discarded samples let the filter settle first.
  for (int i = 0; i < 512; ++i) highs.Process(noise.Next(), 2500.0, 0.6);
  for (double& s : loop) s = highs.Process(noise.Next(), 2500.0, 0.6);
  Instrument wash =
      Make("noise wash", synth::MakeDrumSample(loop, kCymbalRate, "noise wash", 0), 34, 128);
  // Held(0, 1, 64): full level from the start, held until release, then falling by 0x200 each
  // tick.
  wash.volumeEnvelope = Held(0, 1, 64);
  wash.fadeout = 0x200;
  return wash;
}

Instrument SuperSaw(uint8_t panning) {
  synth::Tone tone;
  tone.harmonic = synth::Saw;
  tone.harmonics = 16;
  tone.detunes = {-1, 0, 1};
  tone.period = 32;
  tone.loopCycles = 128;
  tone.homeHz = kC5;
  // The cutoff closes from 12 to 5 times C5 with a 0.12 s constant.
  tone.cutoff = Closing(kC5 * 12, kC5 * 5, 0.12);
  tone.resonance = 1.1;
  tone.attackSeconds = 0.25;
  Instrument lead = Make("super saw", synth::MakeToneSample(tone, "super saw"), 44, panning);
  lead.volumeEnvelope = Held(1, 12, 46);
  lead.fadeout = 0x600;
  Vibrato(lead, 48, 3, 12);
  return lead;
}

Instrument ChipPulse(uint8_t panning) {
  synth::Tone tone;
  tone.harmonics = 16;
  tone.period = 32;
  tone.loopCycles = 96;
  tone.homeHz = synth::kC4;
  // The width sweeps from an eighth to nearly half and back as the loop turns.
  const double loopSeconds = 96.0 / synth::kC4;
  tone.moving = [loopSeconds](int h, double t) {
    // The duty rises linearly from 0.125 to 0.425 over that time and then holds; the ping-pong
    // loop plays the sweep back down.
    const double duty = 0.125 + 0.3 * std::min(t / loopSeconds, 1.0);
    // Each harmonic of a pulse of width duty has amplitude sin(pi h duty) / h: at duty 0.125, h =
    // 1 gives about 0.38 and h = 8 gives 0.
    return std::sin(std::numbers::pi * h * duty) / h;
  };
  tone.loop = LoopType::PingPong;
  Instrument lead = Make("chip pulse", synth::MakeToneSample(tone, "chip pulse"), 34, panning);
  lead.volumeEnvelope = Held(0, 8, 50);
  lead.fadeout = 0x900;
  Vibrato(lead, 64, 4, 14);
  return lead;
}

Instrument HollowLead(uint8_t panning) {
  synth::Tone tone;
  // Square harmonics with a little saw mixed in.
  tone.harmonic = [](int h) { return synth::Square(h) + 0.08 * synth::Saw(h); };
  tone.harmonics = 14;
  tone.detunes = {0, 1};
  tone.period = 32;
  tone.loopCycles = 128;
  tone.homeHz = kC5;
  tone.cutoff = Closing(kC5 * 2.5, kC5 * 4.5, 0.2);  // opens a little as the breath settles
  tone.resonance = 0.9;
  tone.attackSeconds = 0.2;
  Instrument lead = Make("hollow lead", synth::MakeToneSample(tone, "hollow lead"), 48, panning);
  lead.volumeEnvelope = Held(4, 10, 54);
  lead.fadeout = 0x300;
  Vibrato(lead, 96, 5, 9);
  return lead;
}

Instrument Brass(uint8_t panning) {
  synth::Tone tone;
  tone.harmonics = 16;
  tone.detunes = {0, 1};
  tone.period = 32;
  tone.loopCycles = 64;
  tone.homeHz = synth::kC4;
  tone.cutoff = [](double t) {
    // swell rises linearly to 1 over the first 60 ms, then decays with a 0.15 s constant.
    const double swell = t < 0.06 ? t / 0.06 : std::exp(-(t - 0.06) / 0.15);
    // The cutoff is 2.5 times C4 at t = 0 and 10 times at 60 ms (2.5 + 6 + 1.5), then settles
    // toward 4 times.
    return synth::kC4 * (2.5 + 6.0 * swell + 1.5 * (t >= 0.06 ? 1.0 : t / 0.06));
  };
  tone.resonance = 1.4;
  tone.attackSeconds = 0.35;
  Instrument brass = Make("brass", synth::MakeToneSample(tone, "brass"), 46, panning);
  brass.volumeEnvelope = Held(2, 10, 50);
  brass.fadeout = 0x800;
  Vibrato(brass, 80, 3, 10);
  return brass;
}

Instrument Strings(uint8_t panning) {
  synth::Tone tone;
  tone.harmonics = 14;
  tone.detunes = {-1, 0, 1};
  tone.period = 32;
  tone.loopCycles = 192;
  tone.homeHz = synth::kC4;
  // The bows dig in and lighten, over and over as the loop turns.
  tone.cutoff = [](double t) { return synth::kC4 * (3.0 + 2.5 * std::min(t / 0.7, 1.0)); };
  tone.loop = LoopType::PingPong;
  tone.resonance = 1.0;
  Instrument strings = Make("strings", synth::MakeToneSample(tone, "strings"), 40, panning);
  strings.volumeEnvelope = Held(14, 10, 56);
  strings.fadeout = 0x280;
  Vibrato(strings, 60, 3, 11);
  return strings;
}

Instrument ElectricPiano(uint8_t panning) {
  synth::FmTone tone;
  tone.carrier = 1;
  tone.modulator = 1;
  // The modulation index starts at 2.55 and falls toward 0.35 with a 0.12 s constant, so the
  // strike is brighter than the held tone.
  tone.index = [](double t) { return 0.35 + 2.2 * std::exp(-t / 0.12); };
  tone.period = 32;
  tone.loopCycles = 32;
  tone.attackSeconds = 0.45;
  tone.detuneCycles = 0.5;
  Instrument keys =
      Make("electric piano", synth::MakeFmSample(tone, "electric piano"), 50, panning);
  // Falls to nothing by tick 360 whether or not the key is held.
  keys.volumeEnvelope = Falling({{0, 64}, {6, 48}, {40, 30}, {160, 12}, {360, 0}});
  keys.fadeout = 0x400;
  Vibrato(keys, 0, 2, 7);
  return keys;
}

Instrument Bell(uint8_t panning) {
  synth::FmTone tone;
  tone.carrier = 1;
  // A modulator at 3.5 times the carrier adds partials that are not whole multiples of the pitch.
  tone.modulator = 3.5;
  // The index is 2.6 at the strike and settles at 0.2.
  tone.index = [](double t) { return 0.2 + 2.4 * std::exp(-t / 0.1); };
  tone.period = 48;
  tone.loopCycles = 32;
  tone.attackSeconds = 0.4;
  Instrument bell = Make("bell", synth::MakeFmSample(tone, "bell"), 44, panning);
  bell.volumeEnvelope = Falling({{0, 64}, {3, 44}, {30, 24}, {120, 10}, {300, 0}});
  bell.fadeout = 0x200;
  return bell;
}

Instrument Pluck(uint8_t panning, double brightness) {
  synth::Tone tone;
  // Odd harmonics keep their saw weight; even ones get half.
  tone.harmonic = [](int h) { return synth::Saw(h) * (h % 2 == 1 ? 1.0 : 0.5); };
  tone.harmonics = 16;
  tone.period = 32;
  tone.loopCycles = 16;
  tone.homeHz = kC5;
  // brightness scales only the starting cutoff, which closes to 1.5 times C5 with a 50 ms
  // constant.
  tone.cutoff = Closing(kC5 * 10 * brightness, kC5 * 1.5, 0.05);
  tone.resonance = 1.6;
  tone.attackSeconds = 0.18;
  Instrument pluck = Make("pluck", synth::MakeToneSample(tone, "pluck"), 42, panning);
  pluck.volumeEnvelope = Falling({{0, 64}, {3, 42}, {12, 16}, {40, 0}});
  pluck.fadeout = 0x800;
  return pluck;
}

Instrument Clav(uint8_t panning) {
  synth::Tone tone;
  tone.harmonic = synth::Pulse(0.18);
  tone.harmonics = 16;
  tone.period = 32;
  tone.loopCycles = 16;
  tone.homeHz = synth::kC4;
  // The cutoff closes from 14 to 3 times C4 with a 60 ms constant; the envelope ends at tick 24,
  // the shortest of the falling envelopes here.
  tone.cutoff = Closing(synth::kC4 * 14, synth::kC4 * 3, 0.06);
  tone.resonance = 1.8;
  tone.attackSeconds = 0.15;
  Instrument clav = Make("clav", synth::MakeToneSample(tone, "clav"), 40, panning);
  clav.volumeEnvelope = Falling({{0, 64}, {2, 40}, {8, 20}, {24, 0}});
  clav.fadeout = 0xC00;
  return clav;
}

Instrument AcidBass(double resonance) {
  synth::Tone tone;
  tone.harmonics = 32;
  tone.period = 64;
  tone.loopCycles = 16;
  // Pitched around A1, 55 Hz.
  tone.homeHz = kA1;
  // The cutoff falls from 1800 to 260 Hz with a 70 ms constant; the resonance is the caller's.
  tone.cutoff = Closing(1800.0, 260.0, 0.07);
  tone.resonance = resonance;
  tone.attackSeconds = 0.3;
  Instrument bass = Make("acid bass", synth::MakeToneSample(tone, "acid bass"), 54, 128);
  bass.volumeEnvelope = Held(0, 12, 44);
  bass.fadeout = 0x1000;
  return bass;
}

Instrument SubBass() {
  synth::Tone tone;
  // Only the first three harmonics sound, at 1, 0.22 and 0.12.
  tone.harmonic = [](int h) { return h == 1 ? 1.0 : (h == 2 ? 0.22 : (h == 3 ? 0.12 : 0.0)); };
  tone.harmonics = 3;
  tone.period = 32;
  tone.loopCycles = 8;
  tone.homeHz = kA1;
  Instrument bass = Make("sub bass", synth::MakeToneSample(tone, "sub bass"), 60, 128);
  bass.volumeEnvelope = Held(1, 20, 52);
  bass.fadeout = 0x500;
  return bass;
}

Instrument ChipBass() {
  synth::Tone tone;
  tone.harmonic = synth::Pulse(0.5);
  tone.harmonics = 16;
  tone.period = 32;
  tone.loopCycles = 8;
  // A2, one octave above A1.
  tone.homeHz = kA1 * 2;
  Instrument bass = Make("chip bass", synth::MakeToneSample(tone, "chip bass"), 44, 128);
  bass.volumeEnvelope = Held(0, 6, 40);
  bass.fadeout = 0x1400;
  return bass;
}

Instrument SlapBass() {
  synth::Tone tone;
  // The fundamental is doubled against the rest of the saw.
  tone.harmonic = [](int h) { return synth::Saw(h) * (h == 1 ? 2.0 : 1.0); };
  tone.harmonics = 32;
  tone.period = 64;
  tone.loopCycles = 16;
  tone.homeHz = kA1;
  // The cutoff closes from 3200 to 320 Hz with a 35 ms constant, the fastest of the basses.
  tone.cutoff = Closing(3200.0, 320.0, 0.035);
  tone.resonance = 1.3;
  tone.attackSeconds = 0.2;
  Instrument bass = Make("slap bass", synth::MakeToneSample(tone, "slap bass"), 54, 128);
  bass.volumeEnvelope = Held(0, 10, 38);
  bass.fadeout = 0xC00;
  return bass;
}

Instrument WarmPad(uint8_t panning) {
  synth::Tone tone;
  tone.harmonics = 14;
  tone.detunes = {-1, 0, 1};
  tone.period = 32;
  tone.loopCycles = 256;
  tone.homeHz = synth::kC4;
  // The loop's length in seconds: 256 cycles at C4.
  const double loopSeconds = 256.0 / synth::kC4;
  tone.cutoff = [loopSeconds](double t) {
    // The cutoff rises from 1.6 to 4.6 times C4 over the loop and then holds; the ping-pong loop
    // plays the opening back.
    return synth::kC4 * (1.6 + 3.0 * std::min(t / loopSeconds, 1.0));
  };
  tone.resonance = 1.5;
  tone.loop = LoopType::PingPong;
  Instrument pad = Make("warm pad", synth::MakeToneSample(tone, "warm pad"), 36, panning);
  pad.volumeEnvelope = Swelling(36, 46, 60, 96);
  pad.panningEnvelope = Drifting(160, 10);
  pad.fadeout = 0x180;
  return pad;
}

Instrument GlassPad(uint8_t panning) {
  synth::Tone tone;
  // Odd harmonics at 1/h², even ones at 0.6/h²: h = 2 gives 0.15 and h = 3 about 0.11.
  tone.harmonic = [](int h) { return h % 2 == 1 ? 1.0 / (h * h) : 0.6 / (h * h); };
  tone.harmonics = 12;
  tone.detunes = {0, 1};
  tone.period = 32;
  tone.loopCycles = 256;
  tone.homeHz = synth::kC4;
  const double loopSeconds = 256.0 / synth::kC4;
  tone.cutoff = [loopSeconds](double t) {
    // The cutoff opens from 2 to 8 times C4 over the loop.
    return synth::kC4 * (2.0 + 6.0 * std::min(t / loopSeconds, 1.0));
  };
  tone.resonance = 2.2;
  tone.loop = LoopType::PingPong;
  Instrument pad = Make("glass pad", synth::MakeToneSample(tone, "glass pad"), 38, panning);
  // Gives (0,0) (24,58) (88,40) (152,58), looping from tick 24 to 152.
  pad.volumeEnvelope = Swelling(24, 40, 58, 128);
  // Pans (0,32) (56,46) (168,18) (224,32), a wider and slower drift than WarmPad's.
  pad.panningEnvelope = Drifting(224, 14);
  pad.fadeout = 0x100;
  return pad;
}

}  // namespace korvane::xm
