// One network match as a game runs it, wired once for the window's game and the headless peer: the
// start (hosting or joining), then the match on the link the start made, with the guest's keys,
// view and sounds turned to its end of the court, then the answers the link still owes the other
// game once the match is over here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.h"
#include "frontend/net/match_outputs.h"
#include "frontend/net/net_match_setup.h"
#include "frontend/net/network_match.h"
#include "frontend/player_requests.h"
#include "platform/net/network_gate.h"

namespace korvane {

struct NetSessionServices {
  NetworkGate& gate;
  TickSource& clock;
  KeyboardState& keys;  // the player's, in its own terms
  MatchEffects& effects;
  MatchView& view;  // shows the court as the near end's player sees it
  const PlayerRequests& requests;
};

class NetSession {
 public:
  // Hosts on `port` a match of `settings` numbered `matchId`, for the guest with `code`.
  static std::unique_ptr<NetSession> Host(const NetSessionServices& services, uint16_t port,
                                          const MatchSettings& settings, uint32_t matchId,
                                          uint32_t code);
  // Joins the match hosted at `where` (HOST[:PORT]) with its `code`; `nonce` names the attempt.
  static std::unique_ptr<NetSession> Join(const NetSessionServices& services,
                                          std::string_view where, uint32_t nonce, uint32_t code);
  ~NetSession();

  // Takes the next step of the start; once Ready, Match() is the match to play.
  NetMatchSetup::State Poll();
  std::string StatusText() const { return setup_ ? setup_->StatusText() : std::string(); }
  const std::string& Failure() const { return setup_->Failure(); }
  std::vector<std::string> TakeNotices();
  uint16_t Port() const { return port_; }
  // The match once the start is done, else null; its start says who joined.
  NetworkMatch* Match() { return match_.get(); }
  const NetworkMatch* Match() const { return match_.get(); }
  const NetMatchStart& Start() const { return start_; }

  // Once the match has ended: answers what the other game still sends with the end. False once
  // the other game has everything.
  bool AnswerLate();

 private:
  NetSession(const NetSessionServices& services, std::unique_ptr<NetMatchSetup> setup);
  void StartMatch();

  NetSessionServices services_;
  std::unique_ptr<NetMatchSetup> setup_;
  uint16_t port_ = 0;
  NetMatchStart start_;
  std::unique_ptr<DatagramLink> link_;
  std::unique_ptr<KeyboardState> turnedKeys_;
  std::unique_ptr<MatchView> turnedView_;
  std::unique_ptr<MatchEffects> turnedEffects_;
  std::unique_ptr<NetworkMatch> match_;
};

}  // namespace korvane
