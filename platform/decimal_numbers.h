// Doubles to and from decimal text with the same bytes on every build: the shortest text that reads
// back exactly, as std::to_chars writes it, and the reading std::from_chars does.
#pragma once

#include <charconv>
#include <string>

namespace korvane {

// What std::to_chars(first, last, value) writes: the shortest digits that read back as exactly
// `value`, in fixed form ("0.25", "123") or exponent form ("1e-05", "1.5e+300"), whichever is
// shorter, fixed on a tie; a whole number in fixed form shows its exact digits. "inf", "-inf",
// "nan", "-nan" and "-0" as they are. Gives std::errc::value_too_large when the text does not fit.
std::to_chars_result WriteShortest(char* first, char* last, double value);

// The same, as a string.
std::string ShortestText(double value);

// What std::from_chars(first, last, value, format) reads, for the general and the fixed format: an
// optional '-', digits with an optional point, and in the general format an optional exponent;
// "inf", "infinity" and "nan" in any letter case; the nearest double, halves to even. A number too
// large or too small for a double (but zero) gives std::errc::result_out_of_range, and `value` is
// left unchanged on any error.
std::from_chars_result ReadDecimal(const char* first, const char* last, double& value,
                                   std::chars_format format = std::chars_format::general);

}  // namespace korvane
