// Doubles to and from text: the same bytes as the standard library's to_chars and the same reading
// as its from_chars, on edge values and on many random ones.
#include "platform/decimal_numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace korvane {
namespace {

std::string StandardText(double value) {
  char text[32];
  // With no format given, to_chars writes the shortest text that reads back to the same double. 32
  // chars hold any double, so the result is not checked for an error.
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// Same bits, or both NaN with the same sign.
bool SameDouble(double a, double b) {
  // NaN payloads are not compared, only the sign.
  if (std::isnan(a) || std::isnan(b)) {
    return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
  }
  // Bitwise, so 0.0 and -0.0 differ even though == treats them as equal.
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The text is the standard's, and reads back as the same double.
void ExpectWrittenAsStandard(double value) {
  const std::string text = ShortestText(value);
  // The failure message prints the raw bits so the failing value can be rebuilt.
  ASSERT_EQ(text, StandardText(value)) << std::bit_cast<uint64_t>(value);
  double read = 0;
  const auto result = ReadDecimal(text.data(), text.data() + text.size(), read);
  ASSERT_EQ(result.ec, std::errc{}) << text;
  // The whole text must be consumed, not just a leading part.
  ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
  ASSERT_TRUE(SameDouble(read, value)) << text;
}

TEST(DecimalNumbers, EdgeValuesAreWrittenAsTheStandardWritesThem) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double largest = std::numeric_limits<double>::max();
  // clang-format off
  std::vector<double> values = {
      0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 0.25, 1.0 / 3, 2.0 / 3, 0.999999999999999889,
      std::nextafter(1.0, 0.0), 1e-4, 1e-5, 1.5e-4, 1.2345e-5, 0.001, 100, 1e15, 1e16, 1e21, 1e22,
      1e23, 123456, 1234567, 9007199254740992.0, 9007199254740994.0, 123456789012345680000.0,
      12345678901234567890.0, 2e21, 1.7976931348623157e308, tiny, 2 * tiny,
      std::numeric_limits<double>::min(), largest, -largest, 5e-324, 1e-320, 4.35e-5, 65536,
      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
  // clang-format on
  // Every power of ten and of two, where the fixed and exponent forms trade places.
  for (int exponent = -325; exponent <= 308; ++exponent) {
    // 10 to the -325 underflows to 0, and nextafter of 0 toward 0 stays 0, so zero enters the list
    // here too.
    values.push_back(std::pow(10.0, exponent));
    // The double just below each power of ten, e.g. just under 1e-4, where the written form can
    // change.
    values.push_back(std::nextafter(std::pow(10.0, exponent), 0.0));
  }
  for (int exponent = -1074; exponent <= 1023; ++exponent) {
    // From ldexp(1, -1074), the smallest subnormal, up to 2 to the 1023, the largest power of two
    // a double holds.
    values.push_back(std::ldexp(1.0, exponent));
  }
  for (const double value : values) ExpectWrittenAsStandard(value);
}

// The game's draws lie in [0, 1): the generator's own draws and values with few digits.
TEST(DecimalNumbers, DrawsAreWrittenAsTheStandardWritesThem) {
  // A fixed seed makes every run test the same values.
  std::mt19937_64 engine(20261213);
  std::uniform_real_distribution<double> draw(0.0, 1.0);
  for (int i = 0; i < 200000; ++i) ExpectWrittenAsStandard(draw(engine));
  // Values with at most five decimals, e.g. 0.00001 and 0.5.
  for (int i = 0; i < 100000; ++i) ExpectWrittenAsStandard(i / 100000.0);
}

TEST(DecimalNumbers, AnyDoubleIsWrittenAsTheStandardWritesIt) {
  std::mt19937_64 engine(8080);
  // Random bit patterns reach every exponent, subnormals, infinities and NaNs with random
  // payloads. For NaNs, SameDouble checks only the sign.
  for (int i = 0; i < 300000; ++i) ExpectWrittenAsStandard(std::bit_cast<double>(engine()));
}

TEST(DecimalNumbers, ShortBufferIsRefusedAsByTheStandard) {
  for (const double value : {0.125, -1e-300, 123456.0, std::numeric_limits<double>::quiet_NaN()}) {
    // A buffer of exactly the standard's length must succeed. One char shorter must fail with
    // value_too_large and the pointer at the buffer's end.
    const size_t needed = StandardText(value).size();
    char text[32];
    const auto fits = WriteShortest(text, text + needed, value);
    EXPECT_EQ(fits.ec, std::errc{});
    const auto tooShort = WriteShortest(text, text + needed - 1, value);
    EXPECT_EQ(tooShort.ec, std::errc::value_too_large) << value;
    EXPECT_EQ(tooShort.ptr, text + needed - 1);
  }
}

// What is read, where reading stops, and the errors are the standard's, in both formats.
TEST(DecimalNumbers, TextIsReadAsTheStandardReadsIt) {
  // clang-format off
  const char* cases[] = {
      "0", "-0", "1", "0.5", ".5", "1.", "00.100e-0001", "1e5", "1E-5", "1e", "1e+", "1e-",
      "1..2", "0x1p3", "+1", " 1", "", ".", "-", "e5", "-.5", "0.1e-99999999999999999999",
      "1e99999999999999999999", "0e99999", "1e-400", "1e400", "-1e400", "5e-324", "2e-324",
      "3e-324", "1e-310", "2.4703282292062327e-324", "2.4703282292062328e-324",
      "1.7976931348623158e308", "1.7976931348623159e308", "inf", "-inf", "infinity", "INF",
      "Infinity", "infin", "nan", "-nan", "NaN", "nan(", "nan()", "0.12345678901234567890123456789",
      "9007199254740993", "0.30000000000000004", "123abc", "1,5", "0.99999999999999999",
  };
  // clang-format on
  for (const auto format : {std::chars_format::general, std::chars_format::fixed}) {
    for (const char* text : cases) {
      const char* end = text + std::strlen(text);
      // Both start at 42, so when parsing fails and the standard leaves its value untouched,
      // ReadDecimal must leave its value untouched as well.
      double expected = 42;
      double read = 42;
      const auto standard = std::from_chars(text, end, expected, format);
      const auto ours = ReadDecimal(text, end, read, format);
      const bool fixed = format == std::chars_format::fixed;
      EXPECT_EQ(ours.ec, standard.ec) << text << (fixed ? " (fixed)" : "");
      // Compared as offsets from the text's start, so a mismatch prints as a count of chars.
      EXPECT_EQ(ours.ptr - text, standard.ptr - text) << text << (fixed ? " (fixed)" : "");
      EXPECT_TRUE(SameDouble(read, expected)) << text << (fixed ? " (fixed)" : "");
    }
  }
}

TEST(DecimalNumbers, LongDecimalsAreRoundedAsByTheStandard) {
  std::mt19937_64 engine(99);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(1, 40);
  // The range crosses both underflow into subnormals and zero, and overflow past the largest
  // double.
  std::uniform_int_distribution<int> exponent(-330, 310);
  for (int i = 0; i < 50000; ++i) {
    std::string text = "0.";
    // Up to 40 digits, more than the 17 significant digits a double needs, so the rounding of the
    // discarded tail is exercised.
    for (int n = length(engine); n > 0; --n) text += static_cast<char>('0' + digit(engine));
    // Odd iterations add an exponent; even ones stay plain fractions in [0, 1).
    if (i % 2 == 1) text += "e" + std::to_string(exponent(engine));
    double expected = 0;
    double read = 0;
    const auto standard = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto ours = ReadDecimal(text.data(), text.data() + text.size(), read);
    // ASSERT stops at the first mismatch, so one bad case does not flood the output over 50000
    // iterations.
    ASSERT_EQ(ours.ec, standard.ec) << text;
    ASSERT_EQ(ours.ptr, standard.ptr) << text;
    ASSERT_TRUE(SameDouble(read, expected)) << text;
  }
}

}  // namespace
}  // namespace korvane
