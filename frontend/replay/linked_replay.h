// A match shared as a link: the replay's text, raw-deflated and written in base64url after
// "#watch=" in the page's address. What can be wrong with a link is said here once, for the window
// (which unpacks links with zlib) and the page (which unpacks them with the browser's own inflate).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/replay/replay_text.h"

namespace korvane {

inline constexpr std::string_view kWatchFragment = "#watch=";
// A link never unpacks to more than a replay file may hold.
inline constexpr std::size_t kLargestLinkedReplay = 64u << 20;

// What was wrong with a link while it was unpacked. The page passes these numbers in.
enum class LinkFault : uint8_t {
  None = 0,
  NotALink = 1,      // no "#watch=" in it
  Empty = 2,         // nothing after "#watch="
  BadCharacter = 3,  // a character base64url does not have, or a length it cannot have
  Damaged = 4,       // the deflated replay is cut short or damaged: only part of it unpacked
  TooBig = 5,        // it unpacks to more than kLargestLinkedReplay
};

// A link unpacked: the replay's text, as far as it could be unpacked, and what was wrong.
struct UnpackedLink {
  std::string text;
  LinkFault fault = LinkFault::None;
};

// The replay the link held, or a message saying what is wrong with the link: the replay reader's
// own message for the text it holds, after what went wrong in unpacking it.
ReplayReadResult ReadUnpackedLink(const UnpackedLink& link);

}  // namespace korvane
