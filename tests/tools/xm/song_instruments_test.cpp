// The song instruments: samples and envelopes an XM player accepts, loops that join without a
// step, and, played by libopenmpt, each tonal one at the pitch of its note and each one silent
// soon after its key is let go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <libopenmpt/libopenmpt.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/xm/instrument_synth.h"
#include "tools/xm/song_render.h"
#include "tools/xm/xm_module.h"

namespace korvane::xm {
namespace {

struct Entry {
  const char* name;
  std::function<Instrument()> make;
  bool tonal;
};

const std::vector<Entry>& Catalogue() {
  static const std::vector<Entry> kAll = {
      {"kick", [] { return Kick({}); }, false},
      {"snare", [] { return Snare(190, 0.1, 1200, 1); }, false},
      {"clap", [] { return Clap(0.06, 2); }, false},
      {"closed hat", [] { return ClosedHat(0.015, 7000, 3); }, false},
      {"open hat", [] { return OpenHat(4); }, false},
      {"rim", [] { return Rim(); }, false},
      {"tom", [] { return Tom(120); }, false},
      {"shaker", [] { return Shaker(5); }, false},
      {"noise wash", [] { return NoiseWash(6); }, false},
      {"super saw", [] { return SuperSaw(128); }, true},
      {"chip pulse", [] { return ChipPulse(128); }, true},
      {"hollow lead", [] { return HollowLead(128); }, true},
      {"brass", [] { return Brass(128); }, true},
      {"strings", [] { return Strings(128); }, true},
      {"electric piano", [] { return ElectricPiano(128); }, true},
      {"bell", [] { return Bell(128); }, true},
      {"pluck", [] { return Pluck(128, 1.0); }, true},
      {"clav", [] { return Clav(128); }, true},
      {"acid bass", [] { return AcidBass(2.0); }, true},
      {"sub bass", [] { return SubBass(); }, true},
      {"chip bass", [] { return ChipBass(); }, true},
      {"slap bass", [] { return SlapBass(); }, true},
      {"warm pad", [] { return WarmPad(128); }, true},
      {"glass pad", [] { return GlassPad(128); }, true},
  };
  return kAll;
}

void ExpectPlayableEnvelope(const Envelope& envelope) {
  const int size = static_cast<int>(envelope.points.size());
  EXPECT_LE(size, 12);
  for (int i = 0; i < size; ++i) {
    EXPECT_LE(envelope.points[static_cast<size_t>(i)].value, 64);
    if (i > 0) {
      EXPECT_GT(envelope.points[static_cast<size_t>(i)].tick,
                envelope.points[static_cast<size_t>(i - 1)].tick);
    }
  }
  EXPECT_LT(envelope.sustainPoint, std::max(size, 1));
  EXPECT_LT(envelope.loopEnd, std::max(size, 1));
  EXPECT_LE(envelope.loopStart, envelope.loopEnd);
}

TEST(SongInstruments, SamplesAndEnvelopesAreWhatAnXmPlayerAccepts) {
  for (const Entry& entry : Catalogue()) {
    SCOPED_TRACE(entry.name);
    const Instrument instrument = entry.make();
    const Sample& sample = instrument.sample;
    ASSERT_FALSE(sample.data.empty());
    EXPECT_LE(sample.volume, 64);
    if (sample.loop != LoopType::None) {
      EXPECT_GT(sample.loopLength, 0u);
      EXPECT_LE(sample.loopStart + sample.loopLength, sample.data.size());
    }
    ExpectPlayableEnvelope(instrument.volumeEnvelope);
    ExpectPlayableEnvelope(instrument.panningEnvelope);
  }
}

int Step(const std::vector<int16_t>& data, size_t from, size_t to) {
  return std::abs(static_cast<int>(data[to]) - static_cast<int>(data[from]));
}

TEST(SongInstruments, LoopsJoinWithoutAStepAndOneShotsEndInSilence) {
  for (const Entry& entry : Catalogue()) {
    SCOPED_TRACE(entry.name);
    const Sample sample = entry.make().sample;
    if (sample.loop == LoopType::None) {
      EXPECT_LE(std::abs(sample.data.back()), 328) << "ends with a click";
      continue;
    }
    if (sample.loop != LoopType::Forward) continue;  // a ping-pong loop turns back smoothly
    const size_t first = sample.loopStart;
    const size_t last = first + sample.loopLength - 1;
    int largest = 0;
    for (size_t i = first; i < last; ++i) largest = std::max(largest, Step(sample.data, i, i + 1));
    EXPECT_LE(Step(sample.data, last, first), largest) << "the loop's end jumps to its start";
    if (first > 0) {
      EXPECT_LE(Step(sample.data, first - 1, first), largest * 3 / 2);
    }
  }
}

constexpr int32_t kRate = 44100;
constexpr double kC4 = 261.6255653;

// One note C-4 played at full volume from the first row and let go at row 8 (0.96 s), rendered
// mono for `seconds`.
std::vector<float> PlayOneNote(Instrument instrument, double seconds) {
  Module module;
  module.channels = 2;
  module.bpm = 125;
  module.order = {0};
  Pattern pattern(64, 2);
  pattern.At(0, 0) = Cell{49, 1, 0x50};
  pattern.At(8, 0) = Cell{kKeyOff};
  module.patterns.push_back(pattern);
  module.instruments.push_back(std::move(instrument));
  const std::vector<uint8_t> bytes = Serialize(module);
  std::ostringstream log;
  openmpt::module player(bytes, log);
  std::vector<float> mono(static_cast<size_t>(seconds * kRate));
  mono.resize(player.read(kRate, mono.size(), mono.data()));
  return mono;
}

// The period of a stretch of sound in samples, from its difference with itself at each lag
// (normalised by the mean difference over the shorter lags, as YIN does): the shortest lag that
// comes as close to repeating as the best one. A tone an octave off shows its own shorter period,
// and a loud upper harmonic does not pass for the fundamental.
int Period(const std::vector<float>& sound, size_t from, size_t length) {
  constexpr size_t kShortest = 40;  // two octaves above C-4
  constexpr size_t kLongest = 280;  // more than half an octave below
  std::vector<double> normalised(kLongest, 1.0);
  double running = 0.0;
  for (size_t lag = 1; lag < kLongest; ++lag) {
    double difference = 0.0;
    for (size_t i = from; i < from + length; ++i) {
      const double d = static_cast<double>(sound[i]) - sound[i + lag];
      difference += d * d;
    }
    running += difference;
    normalised[lag] = difference * static_cast<double>(lag) / (running + 1e-30);
  }
  const double best = *std::min_element(normalised.begin() + kShortest, normalised.end());
  for (size_t lag = kShortest; lag + 1 < kLongest; ++lag) {
    if (normalised[lag] <= best + 0.05 && normalised[lag] <= normalised[lag - 1] &&
        normalised[lag] <= normalised[lag + 1])
      return static_cast<int>(lag);
  }
  return 0;
}

TEST(SongInstruments, TonalOnesSoundAtTheirNotesPitch) {
  const double expected = kRate / kC4;
  for (const Entry& entry : Catalogue()) {
    if (!entry.tonal) continue;
    SCOPED_TRACE(entry.name);
    Instrument steady = entry.make();
    steady.vibratoDepth = 0;  // tuning, not vibrato, is measured here
    const auto sound = PlayOneNote(steady, 0.8);
    ASSERT_GT(sound.size(), static_cast<size_t>(0.7 * kRate));
    // Early enough that the short ones still sound, late enough that the strike has settled.
    EXPECT_NEAR(Period(sound, kRate * 3 / 10, 2048), expected, expected * 0.01);
  }
}

TEST(SongInstruments, EachSoundsAndFallsSilentSoonAfterItsKeyIsLetGo) {
  for (const Entry& entry : Catalogue()) {
    SCOPED_TRACE(entry.name);
    const auto sound = PlayOneNote(entry.make(), 6.0);
    ASSERT_EQ(sound.size(), static_cast<size_t>(6 * kRate));
    const std::span<const float> all(sound);
    EXPECT_GT(Peak(all.first(kRate)), 0.03);
    // Five seconds after the key-off at 0.96 s, nothing is left ringing.
    EXPECT_LT(Decibels(Rms(all.last(kRate))), -70.0);
  }
}

}  // namespace
}  // namespace korvane::xm
