// The options file Korvane.cfg: one line "speed,volume,sounds,assistants,hard" ended by CR LF.
#include "frontend/options_file.h"

#include "frontend/text_fields.h"

namespace korvane {

std::string FormatOptionsFile(const Options& options) {
  // std::to_string has no overload for uint8_t, so the three switches are promoted to int and are
  // written as digits, not characters.
  return std::to_string(options.speed) + ',' + std::to_string(options.musicVolume) + ',' +
         std::to_string(options.soundsOn) + ',' + std::to_string(options.assistantsOn) + ',' +
         std::to_string(options.hardCpu) + "\r\n";
}

std::optional<Options> ParseOptionsFile(std::string_view content) {
  const auto fields = SplitRecordLine(content);
  // There must be exactly five fields, in the order speed, volume, sounds, assistants, hard CPU.
  if (!fields || fields->size() != 5) return std::nullopt;
  // The ranges are speed 1 to 9, volume 0 to 8, and 0 or 1 for each switch.
  const auto speed = ParseWholeNumber((*fields)[0], 1, 9);
  const auto volume = ParseWholeNumber((*fields)[1], 0, 8);
  const auto sounds = ParseWholeNumber((*fields)[2], 0, 1);
  const auto assistants = ParseWholeNumber((*fields)[3], 0, 1);
  const auto hard = ParseWholeNumber((*fields)[4], 0, 1);
  // All five fields are parsed before any is checked; a single failure rejects the whole file.
  if (!speed || !volume || !sounds || !assistants || !hard) return std::nullopt;
  return Options{static_cast<int16_t>(*speed), static_cast<int16_t>(*volume),
                 static_cast<uint8_t>(*sounds), static_cast<uint8_t>(*assistants),
                 static_cast<uint8_t>(*hard)};
}

Options OptionsOrDefaults(const std::optional<std::string>& content) {
  // Without content, or with content that does not parse, start-up gets the defaults.
  if (!content) return kDefaultOptions;
  return ParseOptionsFile(*content).value_or(kDefaultOptions);
}

}  // namespace korvane
