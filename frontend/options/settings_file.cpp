// The settings file Game.cfg: one line of the setup panel's settings in table order, ended by CR
// LF.
#include "frontend/options/settings_file.h"

#include "frontend/text_fields.h"

namespace korvane {

namespace {

// These are the only two spellings ParseField accepts for a truth value, compared exactly, case
// included.
constexpr std::string_view kTrue = "#TRUE#";
constexpr std::string_view kFalse = "#FALSE#";

std::string FormatField(const PanelSettingField& field, int value) {
  // Any nonzero value is written as "#TRUE#"; a number is written as plain decimal digits.
  if (field.kind == SettingKind::TruthValue) return std::string(value != 0 ? kTrue : kFalse);
  return std::to_string(value);
}

// A number is checked against its field's range; a truth value must be one of the two words, and
// any other text gives nothing.
std::optional<int> ParseField(const PanelSettingField& field, std::string_view text) {
  if (field.kind == SettingKind::Number) {
    return ParseWholeNumber(text, field.minimum, field.maximum);
  }
  if (text == kTrue) return 1;
  if (text == kFalse) return 0;
  return std::nullopt;
}

}  // namespace

// With the default settings this gives "#TRUE#,150,4000,0\r\n".
std::string FormatSettingsFile(const PanelSettings& settings) {
  std::string line;
  for (const PanelSettingField& field : kPanelSettingFields) {
    if (!line.empty()) line += ',';
    line += FormatField(field, field.read(settings));
  }
  return line + "\r\n";
}

std::optional<PanelSettings> ParseSettingsFile(std::string_view content) {
  const auto fields = SplitRecordLine(content);
  // A line with more or fewer fields than the table is rejected whole, so no value lands in the
  // wrong setting.
  if (!fields || fields->size() != kPanelSettingFields.size()) return std::nullopt;
  PanelSettings settings;
  for (std::size_t i = 0; i < kPanelSettingFields.size(); ++i) {
    const PanelSettingField& field = kPanelSettingFields[i];
    const auto value = ParseField(field, (*fields)[i]);
    // One bad field rejects the whole file, so the caller never gets a mix of read and default
    // settings.
    if (!value) return std::nullopt;
    field.write(settings, *value);
  }
  return settings;
}

}  // namespace korvane
