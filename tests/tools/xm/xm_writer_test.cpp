// The XM writer: header layout, packed patterns and delta-coded samples, as XM players expect them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/audio/test_files.h"
#include "tools/xm/xm_module.h"

namespace korvane {
namespace {

// XM stores its numbers little-endian.
uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

uint16_t U16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

TEST(XmWriter, WritesTheFixedHeaderAndTheSongHeaderWithItsOrderTable) {
  const std::vector<uint8_t> bytes = testing::SmallSong();
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 17), "Extended Module: ");
  // The byte after the 17-byte ID text and the 20-byte module name.
  EXPECT_EQ(bytes[37], 0x1A);
  EXPECT_EQ(U16(bytes, 58), 0x0104);
  // The song header starts at byte 60, so the first pattern header follows at 60 + 276.
  EXPECT_EQ(U32(bytes, 60), 276u);  // the song header's size, counted from its own first byte
  EXPECT_EQ(U16(bytes, 64), 1);     // orders
  EXPECT_EQ(U16(bytes, 68), 2);     // channels
  EXPECT_EQ(U16(bytes, 70), 1);     // patterns
  EXPECT_EQ(U16(bytes, 72), 1);     // instruments
  EXPECT_EQ(U16(bytes, 74), 1);     // linear frequencies
  EXPECT_EQ(bytes[80], 0);          // the order table names pattern 0
}

TEST(XmWriter, PacksEachCellBehindAMaskOfTheFieldsItHolds) {
  const std::vector<uint8_t> bytes = testing::SmallSong();
  const size_t pattern = 60 + 276;
  // The pattern header length, followed by a packing-type byte, the row count and the packed data
  // size.
  EXPECT_EQ(U32(bytes, pattern), 9u);
  EXPECT_EQ(U16(bytes, pattern + 5), 16);  // rows
  // 32 cells: the first holds note, instrument and volume (mask 0x87), the other 31 are empty.
  EXPECT_EQ(U16(bytes, pattern + 7), 4 + 31);
  const std::vector<uint8_t> first(bytes.begin() + pattern + 9, bytes.begin() + pattern + 13);
  // The volume 0x50 is 0x10 + 64, the XM volume column's maximum.
  EXPECT_EQ(first, (std::vector<uint8_t>{0x87, 49, 1, 0x50}));
  EXPECT_EQ(bytes[pattern + 13], 0x80);
}

TEST(XmWriter, StoresSixteenBitSamplesAsDifferences) {
  xm::Module module;
  module.channels = 2;
  module.order = {0};
  module.patterns.emplace_back(1, 2);
  xm::Instrument instrument;
  // The extremes make some differences overflow 16 bits. Decoding with the same wrapping still
  // restores the values.
  instrument.sample.data = {100, 300, -200, 32767, -32768};
  module.instruments.push_back(instrument);
  const std::vector<uint8_t> bytes = xm::Serialize(module);

  const size_t end = bytes.size();
  std::vector<int16_t> decoded;
  int16_t value = 0;
  // The file ends with the 5 samples of 2 bytes each.
  for (size_t at = end - 10; at < end; at += 2) {
    value = static_cast<int16_t>(value + static_cast<int16_t>(U16(bytes, at)));
    decoded.push_back(value);
  }
  EXPECT_EQ(decoded, instrument.sample.data);
  // Before the data comes the 22-byte sample name, and before that the type, panning, relative
  // note and reserved bytes.
  EXPECT_EQ(bytes[end - 10 - 22 - 4], 0x10);  // sample type: 16-bit, no loop
}

TEST(XmWriter, TuningMakesTheNoteC4PlayAtTheRateAsked) {
  const struct {
    double rate;
    int relativeNote;
    int finetune;
  } cases[] = {{8363.0, 0, 0}, {16726.0, 12, 0}, {4181.5, -12, 0}, {44100.0, 28, 100}};
  for (const auto& c : cases) {
    xm::Sample sample;
    xm::TuneSample(sample, c.rate);
    EXPECT_EQ(sample.relativeNote, c.relativeNote) << c.rate;
    EXPECT_EQ(sample.finetune, c.finetune) << c.rate;
  }
}

// An odd channel count is refused, and so is an order entry naming pattern 1 when only pattern 0
// exists.
TEST(XmWriter, RefusesModulesNoPlayerCouldRead) {
  xm::Module oddChannels;
  oddChannels.channels = 3;
  oddChannels.order = {0};
  oddChannels.patterns.emplace_back(4, 3);
  EXPECT_THROW(xm::Serialize(oddChannels), std::invalid_argument);

  xm::Module missingPattern;
  missingPattern.channels = 2;
  missingPattern.order = {1};
  missingPattern.patterns.emplace_back(4, 2);
  EXPECT_THROW(xm::Serialize(missingPattern), std::invalid_argument);
}

}  // namespace
}  // namespace korvane
