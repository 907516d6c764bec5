// Doubles to and from decimal text: the shortest digits come from fmt (Dragonbox), the reading
// from fast_float; the layout and the range rules are std::to_chars's and std::from_chars's.
#include "platform/decimal_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace korvane {

namespace {

// PutWhole holds the whole magnitude exactly in this type. It only gets values whose fixed form is
// no longer than the exponent form, which is at most about 22 digits, far below 2^128.
__extension__ using Whole128 = unsigned __int128;

// A finite, non-zero magnitude as digits * 10^exponent, the digits as few as read back exactly,
// without leading or trailing zeros.
struct ShortestDigits {
  char digits[24]{};
  int count = 0;
  // The value is digits times 10^exponent, so 123.5 is kept as "1235" with count 4 and exponent
  // -1.
  int exponent = 0;
};

// fmt writes the shortest digits in a layout of its own ("0.0001", "1e+16", "123.5"); only the
// digits and where the point falls are taken from it.
ShortestDigits DigitsOf(double magnitude) {
  char text[40];
  // `written.out` marks the end of the text, which has no terminating null, so the scan stops
  // there.
  const auto written = fmt::format_to_n(text, sizeof text, "{}", magnitude);
  const char* end = written.out;
  ShortestDigits shortest;
  int digitsAfterPoint = 0;
  bool afterPoint = false;
  const char* c = text;
  for (; c != end && *c != 'e'; ++c) {
    if (*c == '.') {
      afterPoint = true;
      continue;
    }
    if (afterPoint) ++digitsAfterPoint;
    // Leading zeros are dropped here but were already counted as digits after the point. For
    // "0.0001" that gives digits "1" and exponent 0 - 4 = -4.
    if (shortest.count == 0 && *c == '0') continue;
    shortest.digits[shortest.count++] = *c;
  }
  int exponent = 0;
  // This parses the exponent after 'e' and skips a '+'. For "1.5e+300" it reads 300, and the one
  // digit after the point makes the exponent 299.
  if (c != end) std::from_chars(c[1] == '+' ? c + 2 : c + 1, end, exponent);
  shortest.exponent = exponent - digitsAfterPoint;
  // Trailing zeros move into the exponent, so fmt's "100" becomes digits "1" with exponent 2.
  while (shortest.count > 1 && shortest.digits[shortest.count - 1] == '0') {
    --shortest.count;
    ++shortest.exponent;
  }
  return shortest;
}

int DecimalLength(int value) {
  int length = 1;
  for (; value >= 10; value /= 10) ++length;
  return length;
}

// Appends text; false when it does not fit.
bool Put(char*& out, char* last, const char* text, size_t length) {
  // A piece that does not fit writes nothing, but earlier pieces may already be in the buffer.
  if (static_cast<size_t>(last - out) < length) return false;
  std::memcpy(out, text, length);
  out += length;
  return true;
}

bool PutRepeated(char*& out, char* last, char c, int count) {
  if (last - out < count) return false;
  std::memset(out, c, static_cast<size_t>(count));
  out += count;
  return true;
}

// A whole-number magnitude below 2^128 with all its digits.
bool PutWhole(char*& out, char* last, double magnitude) {
  // The magnitude is a whole number here, so the cast is exact. The double's own digits are
  // written, so 2^60 prints as 1152921504606846976, not 1152921504606847000.
  auto whole = static_cast<Whole128>(magnitude);
  char reversed[40];
  int length = 0;
  do {
    reversed[length++] = static_cast<char>('0' + static_cast<int>(whole % 10));
    whole /= 10;
  } while (whole != 0);
  std::reverse(reversed, reversed + length);
  return Put(out, last, reversed, static_cast<size_t>(length));
}

bool PutFixed(char*& out, char* last, const ShortestDigits& shortest, double magnitude) {
  const int count = shortest.count;
  const int exponent = shortest.exponent;
  if (exponent >= 0) return PutWhole(out, last, magnitude);
  // For "123.5", wholeDigits is 3 and the result is "123" "." "5". For 0.0001 it is -3, giving
  // "0." then "000" then "1".
  const int wholeDigits = count + exponent;
  if (wholeDigits > 0) {
    return Put(out, last, shortest.digits, static_cast<size_t>(wholeDigits)) &&
           Put(out, last, ".", 1) &&
           Put(out, last, shortest.digits + wholeDigits, static_cast<size_t>(count - wholeDigits));
  }
  return Put(out, last, "0.", 2) && PutRepeated(out, last, '0', -wholeDigits) &&
         Put(out, last, shortest.digits, static_cast<size_t>(count));
}

bool PutExponentForm(char*& out, char* last, const ShortestDigits& shortest) {
  // This is the power of ten of the leading digit. For "15" with exponent 299 it is 300, printed
  // as "1.5e+300".
  const int exponent = shortest.exponent + shortest.count - 1;
  if (!Put(out, last, shortest.digits, 1)) return false;
  if (shortest.count > 1) {
    if (!Put(out, last, ".", 1) ||
        !Put(out, last, shortest.digits + 1, static_cast<size_t>(shortest.count - 1))) {
      return false;
    }
  }
  char tail[8];
  const int magnitude = std::abs(exponent);
  tail[0] = 'e';
  tail[1] = exponent < 0 ? '-' : '+';
  int length = 2;
  // The exponent always has at least two digits, as in "1e-05".
  if (magnitude < 10) tail[length++] = '0';
  // The length is measured from the start of `tail`, so it includes "e", the sign and any padding
  // zero.
  length = static_cast<int>(std::to_chars(tail + length, tail + sizeof tail, magnitude).ptr - tail);
  return Put(out, last, tail, static_cast<size_t>(length));
}

bool PutMagnitude(char*& out, char* last, double magnitude) {
  if (std::isnan(magnitude)) return Put(out, last, "nan", 3);
  if (std::isinf(magnitude)) return Put(out, last, "inf", 3);
  if (magnitude == 0) return Put(out, last, "0", 1);
  const ShortestDigits shortest = DigitsOf(magnitude);
  const int count = shortest.count;
  const int exponent = shortest.exponent;
  // The length counts the lead digit, the point when more digits follow, "e" with its sign, and at
  // least two exponent digits. For 0.0001 the exponent form is 5 characters ("1e-04") against 6
  // for fixed ("0.0001"), so the exponent form wins.
  const int exponentLength =
      count + (count > 1 ? 1 : 0) + 2 + std::max(2, DecimalLength(std::abs(exponent + count - 1)));
  int fixedLength = 0;
  if (exponent >= 0) {
    fixedLength = count + exponent;
  } else if (count + exponent > 0) {
    fixedLength = count + 1;
  } else {
    fixedLength = 2 - exponent;
  }
  // On equal lengths the fixed form is chosen.
  if (fixedLength <= exponentLength) return PutFixed(out, last, shortest, magnitude);
  return PutExponentForm(out, last, shortest);
}

// Whether the digits before any exponent hold one that is not zero.
bool HasNonZeroDigit(const char* first, const char* last) {
  // A read of zero is an underflow only when the text has a non-zero digit, as in "1e-400".
  // "0.000" and "0e5" are a true zero. Exponent digits are not counted.
  for (const char* c = first; c != last && *c != 'e' && *c != 'E'; ++c) {
    if (*c >= '1' && *c <= '9') return true;
  }
  return false;
}

// An infinite result is an overflow unless the text itself spells an infinity.
bool StartsWithInfinity(const char* first, const char* last) {
  if (first != last && *first == '-') ++first;
  return first != last && (*first == 'i' || *first == 'I');
}

}  // namespace

std::to_chars_result WriteShortest(char* first, char* last, double value) {
  char* out = first;
  // The sign comes from signbit, so "-0" and "-nan" keep their '-'.
  const bool fits =
      (!std::signbit(value) || Put(out, last, "-", 1)) && PutMagnitude(out, last, std::fabs(value));
  // On failure the buffer may hold a partial text.
  if (!fits) return {last, std::errc::value_too_large};
  return {out, std::errc{}};
}

std::string ShortestText(double value) {
  // The longest possible text is 24 characters: a sign, 17 digits with a point, and "e-" with
  // three digits. So 32 always fits.
  char text[32];
  const auto written = WriteShortest(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::from_chars_result ReadDecimal(const char* first, const char* last, double& value,
                                   std::chars_format format) {
  // Any format other than fixed is read as general.
  const auto fastFormat = format == std::chars_format::fixed ? fast_float::chars_format::fixed
                                                             : fast_float::chars_format::general;
  double read = 0;
  const auto result = fast_float::from_chars(first, last, read, fastFormat);
  // On any error `value` is left as it was.
  if (result.ec != std::errc{}) return {first, result.ec};
  const bool overflow = std::isinf(read) && !StartsWithInfinity(first, result.ptr);
  const bool underflow = read == 0 && HasNonZeroDigit(first, result.ptr);
  if (overflow || underflow) return {result.ptr, std::errc::result_out_of_range};
  value = read;
  return {result.ptr, std::errc{}};
}

}  // namespace korvane
