// Starting a network match: the guest asks to join with the host's match code, the host answers
// with the match's number, its settings and the seed of the match's random generator, so that both
// games start the same match.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.h"
#include "frontend/net/match_link.h"
#include "frontend/net/packet.h"
#include "frontend/net/rate_limit.h"
#include "frontend/replay/game_version.h"
#include "platform/net/datagram_link.h"

namespace korvane {

// What a host's player is told of games that tried to join, at most once a second for each kind,
// the latest with a count of the others: a flood makes one line.
class NoticeTally {
 public:
  enum class Kind : uint8_t { OtherNetVersion, OtherGameVersion, WrongCode };

  void Note(Kind kind, std::string text);
  // The notices due now, oldest kind first.
  std::vector<std::string> Take(uint32_t nowMs);

 private:
  struct Tally {
    std::string latest;
    int64_t count = 0;
    bool shown = false;
    uint32_t shownAt = 0;
  };
  std::map<Kind, Tally> tallies_;
};

// Waits for a guest. The first Join of a game of the same version that carries the match code
// takes the match; a game of another version is refused (one of another network version hears
// only this game's version), one with another code hears "wrong code", and the host's player is
// told. Joins from one address are weighed a few times a second at most, and answers to what
// cannot be used are rate-limited, so that guessing the code or flooding the host gets nowhere.
class HostLobby {
 public:
  HostLobby(DatagramLink& link, TickSource& clock, MatchSettings settings, uint32_t matchId,
            uint32_t code, std::string_view gameVersion = kGameVersion);

  // Reads what has arrived, at most kMaxDatagramsPerPass datagrams. True once a guest has joined:
  // the link is then tied to it and the Welcome sent.
  bool Poll();
  bool Joined() const { return joined_; }
  // The guest's address.
  const std::string& Guest() const { return guest_; }
  // The match to start once a guest has joined.
  NetMatchStart MatchStart() const;
  // What the host's player should be told, oldest first.
  std::vector<std::string> TakeNotices();

 private:
  void Answer(const JoinPacket& join, const std::string& from, uint32_t now);
  bool Weighed(const std::string& from, uint32_t now);

  DatagramLink& link_;
  TickSource& clock_;
  MatchSettings settings_;
  uint32_t matchId_;
  uint32_t code_;
  std::string gameVersion_;
  bool joined_ = false;
  std::string guest_;
  uint32_t guestNonce_ = 0;
  std::vector<uint8_t> welcome_;
  NoticeTally notices_;
  RateLimit answers_{4, 4};
  RateLimit joinsWeighed_{50, 50};
  std::map<std::string, RateLimit> joinsFrom_;
};

// Why a guest could not join.
enum class JoinFailure : uint8_t {
  NoAnswer,          // nothing came back in time
  OtherNetVersion,   // the host speaks another network version
  OtherGameVersion,  // the host is another version of the game
  Busy,              // the host plays with someone else
  WrongCode,         // the host's match code is another
  Unreadable,        // the host answered in a way this version cannot read
  PortClosed,        // the system says that nothing listens at the host's port
};

// Asks the host to join until it answers or the time is up.
class GuestJoin {
 public:
  static constexpr uint32_t kAskEveryMs = 250;
  static constexpr uint32_t kGiveUpMs = 10000;

  enum class State { Asking, Joined, Failed };

  // `link` is tied to the host; `nonce` names this attempt; `code` is the host's match code.
  GuestJoin(DatagramLink& link, TickSource& clock, uint32_t nonce, uint32_t code,
            std::string_view gameVersion = kGameVersion);

  // Asks again when it is time, and reads the answers. An answer that says why not, or that cannot
  // be read, and a port the system reports closed, end the attempt at once.
  State Poll();
  // The match to start once joined.
  const NetMatchStart& MatchStart() const { return start_; }
  JoinFailure Failure() const { return failure_; }
  // The host's game version or network version, when it named another one.
  const std::string& HostVersion() const { return hostVersion_; }

 private:
  void Ask(uint32_t now);
  void Read(uint32_t now);
  void Fail(JoinFailure failure, std::string hostVersion = {});

  DatagramLink& link_;
  TickSource& clock_;
  uint32_t nonce_;
  uint32_t code_;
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
