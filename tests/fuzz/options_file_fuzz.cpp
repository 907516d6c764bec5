// Fuzzes the options file reader: any bytes are read without harm, and what it accepts round-trips.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/options/options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const auto options = korvane::ParseOptionsFile(content);
  if (options) {
    const auto again = korvane::ParseOptionsFile(korvane::FormatOptionsFile(*options));
    if (!again || !(*again == *options)) std::abort();
  }
  return 0;
}
