// Fuzzes unpacking a match link: any text gives a replay or a message, and a link that unpacks
// whole is the link of the text it unpacked to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/replay/match_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view link(reinterpret_cast<const char*>(data), size);
  const korvane::UnpackedLink unpacked = korvane::UnpackMatchLink(link);
  const korvane::ReplayReadResult read = korvane::ReadUnpackedLink(unpacked);
  if (!read.replay && read.error.empty()) std::abort();
  if (unpacked.fault == korvane::LinkFault::None) {
    const korvane::UnpackedLink again =
        korvane::UnpackMatchLink(korvane::MatchLinkOf(unpacked.text, "https://example.org/"));
    if (again.fault != korvane::LinkFault::None || again.text != unpacked.text) std::abort();
  }
  return 0;
}
