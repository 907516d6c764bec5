// The settings file Game.cfg: one line "#TRUE#,150,4000,0" (game kind, limits, step) ended by CR
// LF.
#include "frontend/settings_file.h"

#include "frontend/text_fields.h"

namespace korvane {

namespace {

// The two spellings must match exactly, including case and the # signs; any other text in the
// first field makes the whole file unreadable.
constexpr std::string_view kTrue = "#TRUE#";
constexpr std::string_view kFalse = "#FALSE#";

std::optional<bool> ParseTruthValue(std::string_view field) {
  if (field == kTrue) return true;
  if (field == kFalse) return false;
  return std::nullopt;
}

}  // namespace

// Writes game kind, score limit, loop limit and step in that order. The defaults give
// "#TRUE#,150,4000,0\r\n", and SplitRecordLine strips the CR LF again on reading.
std::string FormatSettingsFile(const PanelSettings& settings) {
  std::string line(settings.scoreGame ? kTrue : kFalse);
  line += ',' + std::to_string(settings.scoreLimit) + ',' + std::to_string(settings.loopLimit) +
          ',' + std::to_string(settings.progressiveStep) + "\r\n";
  return line;
}

std::optional<PanelSettings> ParseSettingsFile(std::string_view content) {
  const auto fields = SplitRecordLine(content);
  // Empty content splits into one empty field, so it fails here just as a short line or a fifth
  // field does.
  if (!fields || fields->size() != 4) return std::nullopt;
  const auto scoreGame = ParseTruthValue((*fields)[0]);
  // Each range fits in int16_t, so the casts below keep the value unchanged.
  const auto scoreLimit = ParseWholeNumber((*fields)[1], 1, 600);
  const auto loopLimit = ParseWholeNumber((*fields)[2], 1, 12000);
  const auto step = ParseWholeNumber((*fields)[3], 0, 3);
  // One bad field rejects the whole file; good fields are not kept and used alone.
  if (!scoreGame || !scoreLimit || !loopLimit || !step) return std::nullopt;
  return PanelSettings{*scoreGame, static_cast<int16_t>(*scoreLimit),
                       static_cast<int16_t>(*loopLimit), static_cast<int16_t>(*step)};
}

}  // namespace korvane
