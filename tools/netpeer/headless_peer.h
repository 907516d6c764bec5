// One game of a network match without a window, for tests and figures: it hosts or joins, plays
// its player's keys (a script, or a player who follows the ball) and keeps what the match showed:
// the statistics from its own side, and how many frames its own keys took to show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/headless_view.h"
#include "frontend/net/net_session.h"
#include "frontend/net/network_match.h"
#include "platform/net/network_gate.h"

namespace korvane {

struct PeerPlan {
  MatchSettings settings;  // the host's
  // The player's keys of frame 1, 2, ..., in its own terms; after the last, nothing is held. With
  // no script, a player who follows the ball, deciding anew every `followEvery` frames, who looks
  // away for 150 frames of every 500 (the host late in each 500, the guest early) and steers into
  // a corner meanwhile, so that points are won and lost.
  std::vector<HeldKeys> script;
  int followEvery = 2;
  // The player pauses, chooses Stop, or closes the game, when this many frames of its keys were
  // taken.
  std::optional<int64_t> pauseAfter;
  std::optional<int64_t> stopAfter;
  std::optional<int64_t> quitAfter;
  uint16_t port = 0;     // the host's port (0: one the system chooses)
  std::string hostName;  // the guest's: the host as the player named it (HOST[:PORT])
  uint32_t code = 0;     // the match code
  uint32_t nonce = 1;    // the guest's attempt
  uint32_t matchId = 1;  // the host's match
  // Times the match's work for the figures (NetworkMatch::MeasureWith), when set.
  std::function<int64_t()> stopwatch;
  // The lead stays at its least instead of growing with the round trip (for the figures).
  bool fixedLead = false;
};

class HeadlessPeer {
 public:
  HeadlessPeer(NetSide side, NetworkGate& gate, TickSource& clock, PeerPlan plan);
  ~HeadlessPeer();

  // The handshake, or one pass of the match. Returns how long to wait before the next step, or
  // nothing once the match is over or joining failed.
  std::optional<int> Step();
  // Once the match is over: answers what the other game still sends. False once it has all.
  bool AnswerLate() { return session_->AnswerLate(); }

  bool Joined() const { return match_ != nullptr; }
  // The port the host listens on.
  uint16_t Port() const { return session_->Port(); }
  // Why joining failed, or "".
  const std::string& Failure() const { return failure_; }
  // Things the host's player was told while waiting (a game of another version tried to join).
  const std::vector<std::string>& Notices() const { return notices_; }
  const NetworkMatch* Match() const { return match_; }
  NetworkMatch* Match() { return match_; }
  // The statistics as this player sees them, once the match is over.
  const std::optional<MatchStatistics>& Statistics() const { return statistics_; }

  // Own keys: changes of the held keys, and the frames from each change to the first frame drawn
  // that shows it (0: the frame it was pressed in).
  int64_t KeyChanges() const { return keyChanges_; }
  int64_t KeyLagFramesMost() const { return keyLagMost_; }
  int64_t KeyLagFramesTotal() const { return keyLagTotal_; }
  // Drawn frames by the clock: the longest time between two, the time spent in gaps longer than
  // `longGapMs`, and the time from the first to the last.
  static constexpr uint32_t kLongGapMs = 40;
  uint32_t LongestGapMs() const { return longestGap_; }
  uint64_t LongGapsMs() const { return longGaps_; }
  uint64_t DrawingMs() const { return drawnFirst_ ? lastDrawnAt_ - firstDrawnAt_ : 0; }

 private:
  class Keys;
  class View;

  struct KeyChange {
    int64_t frame = 0;
    HeldKeys keys = 0;
  };

  void StartMatch();
  void ChooseKeys();
  void Taken();
  void Drawn(const MatchState& ownView);
  void Lagged(const KeyChange& change, int64_t shownAt);

  NetSide side_;
  TickSource& clock_;
  PeerPlan plan_;
  std::string failure_;
  std::vector<std::string> notices_;

  MatchState state_;
  PlayerRequests requests_;
  std::unique_ptr<Keys> keys_;
  std::unique_ptr<View> view_;
  std::unique_ptr<MatchEffects> effects_;
  std::unique_ptr<NetSession> session_;
  NetworkMatch* match_ = nullptr;
  std::optional<MatchStatistics> statistics_;
  bool over_ = false;

  MatchState seen_;   // the court as the follower sees it
  KeyChange chosen_;  // the keys chosen for the next frame, in own terms
  HeldKeys lastTaken_ = 0;
  bool shownInPass_ = false;
  std::optional<KeyChange> pending_;  // a change taken but not yet shown
  int64_t keyChanges_ = 0;
  int64_t keyLagMost_ = 0;
  int64_t keyLagTotal_ = 0;
  bool drawnFirst_ = false;
  uint32_t firstDrawnAt_ = 0;
  uint32_t lastDrawnAt_ = 0;
  uint32_t longestGap_ = 0;
  uint64_t longGaps_ = 0;
};

}  // namespace korvane
