// Raw deflate: what is packed unpacks whole; a stream cut short, damaged or followed by other
// bytes unpacks only in part and says so; the limit on the unpacked size holds.
#include "platform/raw_deflate.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

std::string Text() {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "keys " + std::to_string(i * 7919 % 1000) + "LU 3S\n";
  return text;
}

TEST(RawDeflate, UnpacksWhatItPacked) {
  for (const std::string& text : {std::string(), std::string("k"), Text()}) {
    const std::string packed = RawDeflate(text);
    ASSERT_FALSE(packed.empty());
    const Inflated inflated = RawInflate(packed, text.size());
    EXPECT_TRUE(inflated.whole);
    EXPECT_FALSE(inflated.tooBig);
    EXPECT_EQ(inflated.bytes, text);
  }
  EXPECT_LT(RawDeflate(Text()).size(), Text().size() / 4);
}

// The stored form of the empty input, written by hand: a final stored block of no bytes. Raw
// deflate has no header, so any writer's stream reads.
TEST(RawDeflate, ReadsAStoredBlock) {
  const std::string stored("\x01\x00\x00\xff\xff", 5);
  EXPECT_TRUE(RawInflate(stored, 10).whole);
  const std::string hello(
      "\x01\x05\x00\xfa\xff"
      "hello",
      10);
  const Inflated inflated = RawInflate(hello, 10);
  EXPECT_TRUE(inflated.whole);
  EXPECT_EQ(inflated.bytes, "hello");
}

TEST(RawDeflate, TroubleUnpacksInPart) {
  const std::string text = Text();
  const std::string packed = RawDeflate(text);
  std::string changed = packed;
  changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x5A);
  const struct {
    const char* name;
    std::string input;
  } cases[] = {
      {"cut short", packed.substr(0, packed.size() - 20)},
      {"cut after one byte", packed.substr(0, 1)},
      {"other bytes after the end", packed + "junk"},
      {"nothing", ""},
  };
  for (const auto& c : cases) {
    const Inflated inflated = RawInflate(c.input, text.size());
    EXPECT_FALSE(inflated.whole) << c.name;
    EXPECT_TRUE(text.starts_with(inflated.bytes)) << c.name;
  }
  // A changed byte either breaks the stream or unpacks to other text.
  const Inflated damaged = RawInflate(changed, 2 * text.size());
  EXPECT_TRUE(!damaged.whole || damaged.bytes != text);
}

TEST(RawDeflate, StopsAtTheLimit) {
  const std::string text = Text();
  const Inflated bounded = RawInflate(RawDeflate(text), text.size() - 1);
  EXPECT_TRUE(bounded.tooBig);
  EXPECT_FALSE(bounded.whole);
  EXPECT_LE(bounded.bytes.size(), text.size() - 1);
  // Zeros pack a thousand to one: a small input may not grow without bound.
  const Inflated zeros = RawInflate(RawDeflate(std::string(1u << 22, '\0')), 1u << 20);
  EXPECT_TRUE(zeros.tooBig);
  EXPECT_LE(zeros.bytes.size(), 1u << 20);
}

}  // namespace
}  // namespace korvane
