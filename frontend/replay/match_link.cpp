// A match as a link on the desktop.
#include "frontend/replay/match_link.h"

#include <array>
#include <cstdint>

#include "platform/raw_deflate.h"

namespace korvane {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view kSpaces = " \t\r\n";

// Text of spaces only gives an empty view. Otherwise the view runs from the first to the last
// non-space character.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// The value of each base64url character, -1 for any other.
constexpr std::array<int8_t, 256> DigitValues() {
  // Every byte starts at -1, so any character outside the alphabet reads as invalid. The
  // alphabet's characters then take their index, 0 to 63.
  std::array<int8_t, 256> values{};
  for (int8_t& value : values) value = -1;
  for (size_t i = 0; i < kAlphabet.size(); ++i) {
    values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  }
  return values;
}

}  // namespace

std::string Base64UrlText(std::string_view bytes) {
  std::string text;
  // Four characters for every three bytes, rounded up: 1 byte gives 2, 2 give 3, 3 give 4.
  text.reserve((bytes.size() * 4 + 2) / 3);
  uint32_t bits = 0;
  int count = 0;
  for (const char byte : bytes) {
    // Only the low `count` bits (fewer than 14) matter; higher bits left in `bits` are masked away
    // by the & 63.
    bits = (bits << 8) | static_cast<unsigned char>(byte);
    count += 8;
    while (count >= 6) {
      count -= 6;
      text += kAlphabet[(bits >> count) & 63u];
    }
  }
  // Leftover bits are padded with zeros on the right. For the single byte 0xFF, "_" takes its top
  // six bits and the last two become 0b110000, "w", so the text is "_w".
  if (count > 0) text += kAlphabet[(bits << (6 - count)) & 63u];
  return text;
}

std::optional<std::string> Base64UrlBytes(std::string_view text) {
  static constexpr std::array<int8_t, 256> kValues = DigitValues();
  while (text.ends_with('=')) text.remove_suffix(1);
  if (text.size() % 4 == 1) return std::nullopt;  // six bits cannot end a byte
  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const int8_t value = kValues[static_cast<unsigned char>(c)];
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    count += 6;
    // Bits left after the last whole byte are dropped, so 2 or 3 characters at the end yield 1 or
    // 2 bytes.
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFFu);
    }
  }
  return bytes;
}

std::string MatchLinkOf(std::string_view replayText, std::string_view pageAddress) {
  // Any fragment the page address already had is cut off before "#watch=" is added.
  const std::string_view page = pageAddress.substr(0, pageAddress.find('#'));
  return std::string(page) + std::string(kWatchFragment) + Base64UrlText(RawDeflate(replayText));
}

UnpackedLink UnpackMatchLink(std::string_view link) {
  link = Trimmed(link);
  const size_t at = link.find(kWatchFragment);
  if (at == std::string_view::npos) return {{}, LinkFault::NotALink};
  const std::string_view packed = link.substr(at + kWatchFragment.size());
  if (packed.empty()) return {{}, LinkFault::Empty};
  // A link cut one character after a whole byte: that character holds too few bits for another.
  const bool cut = packed.size() % 4 == 1;
  // The bool `cut` counts as 0 or 1, dropping the stray last character before decoding.
  const std::optional<std::string> deflated = Base64UrlBytes(packed.substr(0, packed.size() - cut));
  if (!deflated) return {{}, LinkFault::BadCharacter};
  Inflated inflated = RawInflate(*deflated, kLargestLinkedReplay);
  if (inflated.tooBig) return {{}, LinkFault::TooBig};
  // A link that inflated whole but lost its last character still reports Damaged, while passing on
  // the text it did yield.
  const bool whole = inflated.whole && !cut;
  return {std::move(inflated.bytes), whole ? LinkFault::None : LinkFault::Damaged};
}

}  // namespace korvane
