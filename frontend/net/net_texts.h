// What the player is told about a network match: on the status line while it waits, in a box
// when it ends otherwise than by its rules or the player's own Stop, and when joining fails.
// The other person is "Player 2" on both games.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/net/net_lobby.h"
#include "frontend/net/network_match.h"

namespace korvane {

// The status line's text while the match waits, or "" when it does not.
std::string WaitText(NetWait wait, int64_t framesAhead);

// Why the match ended, or "" when it ended by its rules or this player's Stop or Quit.
std::string EndText(const NetMatchEnd& end);

// Why joining the game at `host` failed.
std::string JoinFailureText(JoinFailure failure, std::string_view host,
                            std::string_view hostVersion);

// A game of another version tried to join: of another network version, or another game version;
// or one that did not give the match code.
std::string OtherNetVersionNotice(std::string_view from, uint8_t version);
std::string OtherGameVersionNotice(std::string_view from, std::string_view version);
std::string WrongCodeNotice(std::string_view from);
// A notice that came `more` times more, as one line.
std::string AndMoreNotice(std::string_view notice, int64_t more);

// Who joined the host's match.
std::string JoinedText(std::string_view guest);

// What the status line says while the host waits for a guest.
std::string HostWaitText(uint16_t port, uint32_t code);

}  // namespace korvane
