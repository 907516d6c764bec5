// The scrolling status line's text: speed, music volume and the song playing.
#include "frontend/status_text.h"

#include "frontend/options/option_table.h"
#include "frontend/presentation/texts.h"

namespace korvane {

namespace {

// Bytes in the UTF-8 sequence that starts with this byte; a stray byte counts alone.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string BuildStatusText(const MatchState& state) {
  std::string text = GameTitle();
  for (const OptionField& field : kOptionFields) {
    if (field.statusLabel.empty()) continue;
    text +=
        " :: " + std::string(field.statusLabel) + " " + std::to_string(field.read(state.options));
  }
  return text + " :: Now playing: " + state.songName + " :: ";
}

void RotateStatusText(std::string& text) {
  if (text.empty()) return;
  std::size_t length = SequenceLength(static_cast<unsigned char>(text.front()));
  if (length > text.size()) length = 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      length = 1;
      break;
    }
  }
  text = text.substr(length) + text.substr(0, length);
}

}  // namespace korvane
