// Writes XM modules: file header, song header with the order table, packed patterns, instruments.
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "tools/xm/xm_module.h"

namespace korvane::xm {
namespace {

// Counts the song header from its own size field through the order table: 4 + eight 16-bit fields
// (16) + 256 order bytes = 276.
constexpr uint32_t kSongHeaderSize = 276;
// WriteInstrument pads up to this size. The fields it writes come to 243 bytes: 33 up to the
// sample header size, 96 map, 96 envelope points, 2 counts, 6 indices, 2 types, 4 vibrato, 2
// fadeout and 2 reserved. That leaves 20 zero bytes.
constexpr uint32_t kInstrumentHeaderSize = 263;
// 4 + 4 + 4 for length, loop start and loop length, six single bytes, and a 22-byte name, giving
// 40.
constexpr uint32_t kSampleHeaderSize = 40;

// Collects the file in memory with every multi-byte value little-endian.
class ByteWriter {
 public:
  void U8(uint8_t value) { bytes_.push_back(value); }
  void I8(int8_t value) { U8(static_cast<uint8_t>(value)); }
  // Low byte first, so 0x0104 becomes 04 01.
  void U16(uint16_t value) {
    U8(static_cast<uint8_t>(value & 0xFF));
    U8(static_cast<uint8_t>(value >> 8));
  }
  void U32(uint32_t value) {
    U16(static_cast<uint16_t>(value & 0xFFFF));
    U16(static_cast<uint16_t>(value >> 16));
  }
  // A fixed-width text field, cut or padded with `pad`.
  void Text(const std::string& text, size_t width, char pad = '\0') {
    for (size_t i = 0; i < width; ++i) U8(static_cast<uint8_t>(i < text.size() ? text[i] : pad));
  }
  void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  void Append(const std::vector<uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
  }
  size_t Size() const { return bytes_.size(); }
  // Moves the buffer out, so call it once, after the last write.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// The invalid_argument it throws passes out of Serialize and WriteFile uncaught.
void Check(bool condition, const char* what) {
  if (!condition) throw std::invalid_argument(what);
}

// Cells go out in their stored row-major order. Every cell costs at least its mask byte, so an
// empty cell takes 1 byte and a full one 6. For example, note 49 with instrument 1 alone packs as
// 0x83, 49, 1.
std::vector<uint8_t> PackPattern(const Pattern& pattern) {
  ByteWriter packed;
  for (const Cell& cell : pattern.cells) {
    // A leading byte with its top bit set says which of the five fields follow.
    uint8_t mask = 0x80;
    if (cell.note != 0) mask |= 0x01;
    if (cell.instrument != 0) mask |= 0x02;
    if (cell.volume != 0) mask |= 0x04;
    if (cell.effect != 0) mask |= 0x08;
    if (cell.param != 0) mask |= 0x10;
    packed.U8(mask);
    if (cell.note != 0) packed.U8(cell.note);
    if (cell.instrument != 0) packed.U8(cell.instrument);
    if (cell.volume != 0) packed.U8(cell.volume);
    if (cell.effect != 0) packed.U8(cell.effect);
    if (cell.param != 0) packed.U8(cell.param);
  }
  return packed.Take();
}

// Always writes 12 points (48 bytes); positions past the envelope's points are zero.
void WriteEnvelopePoints(ByteWriter& out, const Envelope& envelope) {
  for (size_t i = 0; i < 12; ++i) {
    const EnvelopePoint point = i < envelope.points.size() ? envelope.points[i] : EnvelopePoint{};
    out.U16(point.tick);
    out.U16(point.value);
  }
}

// An envelope with no points is off, whatever its sustain or loop indices say.
uint8_t EnvelopeType(const Envelope& envelope) {
  if (envelope.points.empty()) return 0;
  uint8_t type = 0x01;
  if (envelope.sustainPoint >= 0) type |= 0x02;
  if (envelope.loopStart >= 0) type |= 0x04;
  return type;
}

// A -1 index is written as 0; the type bits from EnvelopeType tell whether the index is used.
uint8_t PointIndex(int index) {
  return static_cast<uint8_t>(index < 0 ? 0 : index);
}

void WriteInstrument(ByteWriter& out, const Instrument& instrument) {
  const Sample& sample = instrument.sample;
  Check(instrument.volumeEnvelope.points.size() <= 12 &&
            instrument.panningEnvelope.points.size() <= 12,
        "an envelope has at most 12 points");
  Check(sample.loop == LoopType::None || sample.loopStart + sample.loopLength <= sample.data.size(),
        "the sample loop lies outside the sample");

  // Remembered so that the padding at the end reaches exactly kInstrumentHeaderSize.
  const size_t start = out.Size();
  out.U32(kInstrumentHeaderSize);
  out.Text(instrument.name, 22);
  out.U8(0);   // type
  out.U16(1);  // one sample
  out.U32(kSampleHeaderSize);
  out.Zeros(96);  // every note plays sample 0
  WriteEnvelopePoints(out, instrument.volumeEnvelope);
  WriteEnvelopePoints(out, instrument.panningEnvelope);
  out.U8(static_cast<uint8_t>(instrument.volumeEnvelope.points.size()));
  out.U8(static_cast<uint8_t>(instrument.panningEnvelope.points.size()));
  out.U8(PointIndex(instrument.volumeEnvelope.sustainPoint));
  out.U8(PointIndex(instrument.volumeEnvelope.loopStart));
  out.U8(PointIndex(instrument.volumeEnvelope.loopEnd));
  out.U8(PointIndex(instrument.panningEnvelope.sustainPoint));
  out.U8(PointIndex(instrument.panningEnvelope.loopStart));
  out.U8(PointIndex(instrument.panningEnvelope.loopEnd));
  out.U8(EnvelopeType(instrument.volumeEnvelope));
  out.U8(EnvelopeType(instrument.panningEnvelope));
  out.U8(instrument.vibratoType);
  out.U8(instrument.vibratoSweep);
  out.U8(instrument.vibratoDepth);
  out.U8(instrument.vibratoRate);
  out.U16(instrument.fadeout);
  out.U16(0);  // reserved
  // With the fields above this adds 263 - 243 = 20 zero bytes.
  out.Zeros(kInstrumentHeaderSize - (out.Size() - start));

  // Sample header: lengths in bytes for 16-bit data.
  const bool looped = sample.loop != LoopType::None;
  // The counts are 16-bit frames, so each is doubled to give bytes.
  out.U32(static_cast<uint32_t>(sample.data.size() * 2));
  out.U32(looped ? sample.loopStart * 2 : 0);
  out.U32(looped ? sample.loopLength * 2 : 0);
  out.U8(sample.volume);
  out.I8(sample.finetune);
  // Bit 4 marks 16-bit data; the low bits carry the LoopType value (0, 1 or 2).
  out.U8(static_cast<uint8_t>(0x10 | static_cast<uint8_t>(sample.loop)));  // 16-bit
  out.U8(sample.panning);
  out.I8(sample.relativeNote);
  out.U8(0);  // reserved
  out.Text(sample.name, 22);

  // Sample data, each value stored as its difference from the one before.
  int16_t previous = 0;
  for (int16_t value : sample.data) {
    // The subtraction wraps modulo 65536, and a reader adding the deltas back wraps the same way.
    // For example, from 30000 to -30000: 35536 - 30000 = 5536, and 30000 + 5536 = 35536 reads back
    // as -30000.
    out.U16(static_cast<uint16_t>(static_cast<uint16_t>(value) - static_cast<uint16_t>(previous)));
    previous = value;
  }
}

}  // namespace

// Semitones above the 8363 Hz base, split into whole semitones and 1/128 steps. For example, 16726
// Hz gives 12 semitones, so relativeNote is 12 and finetune 0.
void TuneSample(Sample& sample, double rateAtC4) {
  const double semitones = 12.0 * std::log2(rateAtC4 / 8363.0);
  double whole = std::floor(semitones);
  double fine = std::round((semitones - whole) * 128.0);
  // A fraction near 1 rounds to 128 (0.999 * 128 ≈ 127.9), which is carried into the whole
  // semitone. This keeps finetune within 0..127.
  if (fine >= 128.0) {
    whole += 1.0;
    fine -= 128.0;
  }
  sample.relativeNote = static_cast<int8_t>(whole);
  sample.finetune = static_cast<int8_t>(fine);
}

// Checks the song-wide limits before writing anything, then writes the header, the patterns and
// the instruments in that order.
std::vector<uint8_t> Serialize(const Module& module) {
  Check(module.channels >= 2 && module.channels <= 32 && module.channels % 2 == 0,
        "channels must be even, 2..32");
  Check(!module.order.empty() && module.order.size() <= 256,
        "the order table holds 1..256 entries");
  Check(module.patterns.size() <= 256 && module.instruments.size() <= 128,
        "too many patterns or instruments");
  for (uint8_t entry : module.order)
    Check(entry < module.patterns.size(), "order names a missing pattern");

  ByteWriter out;
  out.Text("Extended Module: ", 17);
  out.Text(module.name, 20);
  out.U8(0x1A);
  out.Text("Korvane XM writer", 20, ' ');
  out.U16(0x0104);

  out.U32(kSongHeaderSize);
  out.U16(static_cast<uint16_t>(module.order.size()));
  out.U16(module.restart);
  out.U16(module.channels);
  out.U16(static_cast<uint16_t>(module.patterns.size()));
  out.U16(static_cast<uint16_t>(module.instruments.size()));
  // Flag 1 selects the linear frequency table that TuneSample's arithmetic assumes.
  out.U16(1);  // linear frequency table
  out.U16(module.speed);
  out.U16(module.bpm);
  // The table is always 256 bytes; entries past the order are zero.
  for (size_t i = 0; i < 256; ++i) out.U8(i < module.order.size() ? module.order[i] : 0);

  for (const Pattern& pattern : module.patterns) {
    // Each pattern is checked while it is written, so a bad pattern throws with part of the buffer
    // built, and that part is discarded.
    Check(pattern.channels == module.channels && pattern.rows >= 1 && pattern.rows <= 256,
          "a pattern has the module's channels and 1..256 rows");
    const std::vector<uint8_t> packed = PackPattern(pattern);
    Check(packed.size() <= 0xFFFF, "a packed pattern is at most 65535 bytes");
    // The pattern header length 9 covers this field (4), the packing type (1), rows (2) and packed
    // size (2).
    out.U32(9);
    out.U8(0);
    out.U16(static_cast<uint16_t>(pattern.rows));
    out.U16(static_cast<uint16_t>(packed.size()));
    out.Append(packed);
  }

  for (const Instrument& instrument : module.instruments) WriteInstrument(out, instrument);
  return out.Take();
}

// Serialize may throw before the file is opened. Otherwise the result reflects the stream state
// after the write, which is false when opening or writing failed.
bool WriteFile(const Module& module, const std::string& path) {
  const std::vector<uint8_t> bytes = Serialize(module);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace korvane::xm
