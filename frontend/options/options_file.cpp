// The options file Korvane.cfg: one line of the options' values in table order, ended by CR LF.
#include "frontend/options/options_file.h"

#include "frontend/options/option_table.h"
#include "frontend/text_fields.h"

namespace korvane {

// Joins each field's value in kOptionFields order, a comma before every field but the first, and
// ends the line with CR LF.
std::string FormatOptionsFile(const Options& options) {
  std::string line;
  for (const OptionField& field : kOptionFields) {
    if (!line.empty()) line += ',';
    line += std::to_string(field.read(options));
  }
  return line + "\r\n";
}

std::optional<Options> ParseOptionsFile(std::string_view content) {
  const auto fields = SplitRecordLine(content);
  // The count must match the table exactly, so an extra or missing field rejects the whole file
  // instead of shifting values into the wrong options.
  if (!fields || fields->size() != kOptionFields.size()) return std::nullopt;
  Options options;
  for (std::size_t i = 0; i < kOptionFields.size(); ++i) {
    const OptionField& field = kOptionFields[i];
    const auto value = ParseWholeNumber((*fields)[i], field.minimum, field.maximum);
    // One field that is not a number, or is out of range, discards the whole file, so no options
    // are half read.
    if (!value) return std::nullopt;
    field.write(options, *value);
  }
  return options;
}

Options OptionsOrDefaults(const FileContent& content) {
  // A read that did not succeed falls back to the defaults, just as an unparsable file does.
  if (!content.status.Ok()) return kDefaultOptions;
  return ParseOptionsFile(content.bytes).value_or(kDefaultOptions);
}

}  // namespace korvane
