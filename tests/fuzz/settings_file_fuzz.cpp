// Fuzzes the settings file reader: any bytes are read without harm, and what it accepts round-trips.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/options/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const auto settings = korvane::ParseSettingsFile(content);
  if (settings) {
    const auto again = korvane::ParseSettingsFile(korvane::FormatSettingsFile(*settings));
    if (!again || !(*again == *settings)) std::abort();
  }
  return 0;
}
