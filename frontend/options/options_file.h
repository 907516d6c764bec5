// The options file Korvane.cfg: one line of the options' values in table order, ended by CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/match_state.h"
#include "platform/file_store.h"

namespace korvane {

inline constexpr std::string_view kOptionsFileName = "Korvane.cfg";

// The file's whole content for these options, e.g. "5,4,1,1,0\r\n".
std::string FormatOptionsFile(const Options& options);

// The options in the file, or nothing when it is short, holds something that is not a whole
// number, or a value outside its field's range.
std::optional<Options> ParseOptionsFile(std::string_view content);

// What start-up uses: the file's options, or the defaults when there is no usable file.
Options OptionsOrDefaults(const FileContent& content);

}  // namespace korvane
