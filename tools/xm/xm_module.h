// An XM module as plain data: song settings, order table, patterns of notes, instruments with
// samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane::xm {

inline constexpr uint8_t kKeyOff = 97;  // the note value that releases a held note

// One channel of one row. Zero fields are empty; `volume` uses the volume column's codes
// (0x10 + 0..64 sets the volume).
struct Cell {
  uint8_t note = 0;        // 1 = C-0 .. 96 = B-7, or kKeyOff
  uint8_t instrument = 0;  // 1-based
  uint8_t volume = 0;
  uint8_t effect = 0;
  uint8_t param = 0;

  bool operator==(const Cell&) const = default;
};

struct Pattern {
  int rows = 64;
  int channels = 0;
  std::vector<Cell> cells;  // row after row, channels within a row

  Pattern(int rowCount, int channelCount)
      : rows(rowCount),
        channels(channelCount),
        cells(static_cast<size_t>(rowCount * channelCount)) {}
  Cell& At(int row, int channel) { return cells[static_cast<size_t>(row * channels + channel)]; }
  const Cell& At(int row, int channel) const {
    return cells[static_cast<size_t>(row * channels + channel)];
  }
};

struct EnvelopePoint {
  uint16_t tick = 0;
  uint16_t value = 0;  // 0..64
};

struct Envelope {
  std::vector<EnvelopePoint> points;  // at most 12, ticks rising
  int sustainPoint = -1;              // -1: none
  int loopStart = -1;                 // -1: no loop
  int loopEnd = -1;
};

enum class LoopType : uint8_t { None = 0, Forward = 1, PingPong = 2 };

// 16-bit mono PCM; loop bounds in sample frames.
struct Sample {
  std::string name;
  std::vector<int16_t> data;
  LoopType loop = LoopType::None;
  uint32_t loopStart = 0;
  uint32_t loopLength = 0;
  uint8_t volume = 64;  // 0..64
  int8_t finetune = 0;  // 1/128 semitone
  uint8_t panning = 128;
  int8_t relativeNote = 0;
};

struct Instrument {
  std::string name;
  Sample sample;
  Envelope volumeEnvelope;   // off when it has no points
  Envelope panningEnvelope;  // off when it has no points
  uint16_t fadeout = 0;      // volume lost per tick after a key-off, out of 32768
  uint8_t vibratoType = 0;
  uint8_t vibratoSweep = 0;
  uint8_t vibratoDepth = 0;
  uint8_t vibratoRate = 0;
};

struct Module {
  std::string name;
  uint16_t channels = 8;       // even, at most 32
  uint16_t speed = 6;          // ticks per row
  uint16_t bpm = 125;          // a tick lasts 2.5 / bpm seconds
  uint16_t restart = 0;        // where the order table starts again at its end
  std::vector<uint8_t> order;  // pattern numbers, at most 256
  std::vector<Pattern> patterns;
  std::vector<Instrument> instruments;
};

// Sets a sample's relative note and finetune so that the note C-4 plays it at `rateAtC4` samples
// per second (linear frequency table: C-4 with no tuning plays at 8363).
void TuneSample(Sample& sample, double rateAtC4);

// The module in XM format, version 1.04.
std::vector<uint8_t> Serialize(const Module& module);

// Writes the module to a file; false when it cannot be written.
bool WriteFile(const Module& module, const std::string& path);

}  // namespace korvane::xm
