// A match as a link on the desktop: a replay's text packed into the page's address with zlib, and
// a link unpacked again. The page does the same with the browser's CompressionStream.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontend/replay/linked_replay.h"

namespace korvane {

// `pageAddress` (whatever fragment it had dropped) + "#watch=" + the replay, raw-deflated, in
// base64url without padding.
std::string MatchLinkOf(std::string_view replayText, std::string_view pageAddress);

// The replay's text a link holds, as far as it unpacks, and what is wrong with the link. Spaces
// around the link (as pasted) do not matter.
UnpackedLink UnpackMatchLink(std::string_view link);

// Base64url (RFC 4648, section 5) without padding, and back; back gives nothing for a character
// outside its alphabet or a length no bytes have. Padding '=' at the end is taken.
std::string Base64UrlText(std::string_view bytes);
std::optional<std::string> Base64UrlBytes(std::string_view text);

}  // namespace korvane
