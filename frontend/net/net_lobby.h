// Starting a network match: the guest asks to join, the host answers with the match's number, its
// settings and the seed of the match's random generator, so that both games start the same match.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.h"
#include "frontend/net/network_match.h"
#include "frontend/net/packet.h"
#include "frontend/replay/game_version.h"
#include "platform/net/datagram_link.h"

namespace korvane {

// Waits for a guest. The first Join of a game of the same version takes the match; a game of
// another version is refused (one of another network version hears only this game's version) and
// the host's player is told.
class HostLobby {
 public:
  HostLobby(DatagramLink& link, MatchSettings settings, uint32_t matchId,
            std::string_view gameVersion = kGameVersion);

  // Reads what has arrived. True once a guest has joined: the link is then tied to it and the
  // Welcome sent.
  bool Poll();
  bool Joined() const { return joined_; }
  // The guest's address.
  const std::string& Guest() const { return guest_; }
  // The match to start once a guest has joined.
  NetMatchStart MatchStart() const;
  // What the host's player should be told, each once, oldest first.
  std::vector<std::string> TakeNotices();

 private:
  void Answer(const JoinPacket& join, const std::string& from);

  DatagramLink& link_;
  MatchSettings settings_;
  uint32_t matchId_;
  std::string gameVersion_;
  bool joined_ = false;
  std::string guest_;
  uint32_t guestNonce_ = 0;
  std::vector<uint8_t> welcome_;
  std::vector<std::string> notices_;
};

// Why a guest could not join.
enum class JoinFailure : uint8_t {
  NoAnswer,          // nothing came back in time
  OtherNetVersion,   // the host speaks another network version
  OtherGameVersion,  // the host is another version of the game
  Busy,              // the host plays with someone else
};

// Asks the host to join until it answers or the time is up.
class GuestJoin {
 public:
  static constexpr uint32_t kAskEveryMs = 250;
  static constexpr uint32_t kGiveUpMs = 10000;

  enum class State { Asking, Joined, Failed };

  // `link` is tied to the host; `nonce` names this attempt.
  GuestJoin(DatagramLink& link, TickSource& clock, uint32_t nonce,
            std::string_view gameVersion = kGameVersion);

  // Asks again when it is time, and reads the answers. A host that names another network version
  // ends the attempt at once.
  State Poll();
  // The match to start once joined.
  const NetMatchStart& MatchStart() const { return start_; }
  JoinFailure Failure() const { return failure_; }
  // The host's game version or network version, when it named another one.
  const std::string& HostVersion() const { return hostVersion_; }

 private:
  void Ask(uint32_t now);
  void Read(uint32_t now);

  DatagramLink& link_;
  TickSource& clock_;
  uint32_t nonce_;
  std::string gameVersion_;
  uint32_t startedAt_;
  uint32_t lastAsked_ = 0;
  bool asked_ = false;
  State state_ = State::Asking;
  JoinFailure failure_ = JoinFailure::NoAnswer;
  std::string hostVersion_;
  NetMatchStart start_;
};

}  // namespace korvane
