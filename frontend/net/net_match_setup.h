// A network match on its way to starting, as the game runs it between two passes of its timer:
// the host waits for a guest; the guest looks the host's name up, then asks to join. The status
// line says what it waits for, and a failure says why in a box.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.h"
#include "frontend/net/net_lobby.h"
#include "frontend/net/network_match.h"
#include "platform/net/network_gate.h"

namespace korvane {

class NetMatchSetup {
 public:
  enum class State { Waiting, Ready, Failed };

  // Hosts on `port` (0: one the system chooses) a match of `settings` (the seed included),
  // numbered `matchId` (not 0), that only a guest with `code` may join.
  static std::unique_ptr<NetMatchSetup> Host(NetworkGate& gate, TickSource& clock, uint16_t port,
                                             const MatchSettings& settings, uint32_t matchId,
                                             uint32_t code);
  // Joins the game at `where` (HOST[:PORT], an IPv6 address in brackets) with the host's match
  // `code`; `nonce` names the attempt.
  static std::unique_ptr<NetMatchSetup> Join(NetworkGate& gate, TickSource& clock,
                                             std::string_view where, uint32_t nonce, uint32_t code);

  // Takes the next step: reads what has come, asks again when it is time.
  State Poll();
  State Current() const { return state_; }
  // What the status line says while waiting.
  std::string StatusText() const;
  // Why it failed, once Failed.
  const std::string& Failure() const { return failure_; }
  // What the host's player should be told (a game of another version or with another code tried
  // to join), a line for each kind at most once a second.
  std::vector<std::string> TakeNotices();
  // The port the host listens on.
  uint16_t Port() const { return port_; }

  // Once Ready: the match to start, on the link that is now the match's.
  NetMatchStart MatchStart() const;
  std::unique_ptr<DatagramLink> TakeLink() { return std::move(link_); }

 private:
  NetMatchSetup(NetworkGate& gate, TickSource& clock) : gate_(gate), clock_(clock) {}
  void Fail(std::string why);
  void Connect(const HostAddresses& found);

  NetworkGate& gate_;
  TickSource& clock_;
  State state_ = State::Waiting;
  std::string failure_;
  std::unique_ptr<DatagramLink> link_;
  // The host's.
  uint16_t port_ = 0;
  uint32_t code_ = 0;
  std::optional<HostLobby> lobby_;
  // The guest's.
  std::string where_;
  uint32_t nonce_ = 0;
  bool lookingUp_ = false;
  std::optional<GuestJoin> join_;
};

}  // namespace korvane
