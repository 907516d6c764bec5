// Splitting a one-line record file into its comma-separated fields and reading whole numbers.
#include "frontend/text_fields.h"

#include <charconv>

namespace korvane {

std::optional<std::vector<std::string_view>> SplitRecordLine(std::string_view content) {
  // Only one trailing break is removed. For "a\n\n" the second '\n' remains, so the next check
  // rejects it.
  if (content.ends_with("\r\n")) {
    content.remove_suffix(2);
  } else if (content.ends_with('\n')) {
    content.remove_suffix(1);
  }
  if (content.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  std::vector<std::string_view> fields;
  // Each comma ends a field and the last field runs to the end, so "a,,b" gives "a", "", "b". The
  // views point into the caller's buffer, which must outlive them.
  while (true) {
    const auto comma = content.find(',');
    fields.push_back(content.substr(0, comma));
    if (comma == std::string_view::npos) break;
    content.remove_prefix(comma + 1);
  }
  return fields;
}

// from_chars takes a leading minus but not a plus or spaces. The stop check rejects trailing text
// such as "12x", and "007" reads as 7.
std::optional<int> ParseWholeNumber(std::string_view field, int low, int high) {
  if (field.empty()) return std::nullopt;
  int value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace korvane
