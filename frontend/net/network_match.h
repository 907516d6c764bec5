// A versus match between two games across the network, played by rollback: only keys travel, both
// games run the same engine from the same seed, and each plays its own player's keys at once.
//
// Two plays run side by side. The agreed play advances only over frames whose keys both games
// know; it is what the replay records, what the checksums compare and what scores the points. The
// seen play is the window's match state: it runs ahead on the other player's keys guessed (the
// last ones seen), so that a player's own paddle answers in the frame the key is pressed. When the
// real keys arrive and differ from the guess, the seen play goes back to the agreed play's state
// (a copy) and plays the frames since again, with nothing drawn or heard, up to where it was.
//
// Effects and the flash follow the agreed play:
// - A point is flashed, its sound played and the score line updated only when the agreed play
//   scores it, once. The seen play does not go past a frame in which it scored a point (or ended
//   the match) until that frame is agreed; meanwhile its frame stays on the court. So no point is
//   ever flashed or heard that the match did not score, and none twice.
// - The other effects (wall, return, smash, lost charge) are heard at once in the seen play. When
//   a frame is agreed, an effect the agreed frame did not make is cut short if it still sounds,
//   and one the seen play missed is played late if it is at most 100 ms late, or not at all.
// - Frames played again are neither drawn nor heard; the last of them is drawn when no new frame
//   follows in the same pass.
//
// The end is agreed with the other game through the link (frontend/net/match_link.h): every way a
// match ends gives both games the same last frame, or, when the other game is gone, ends this one
// at its last agreed frame and says so. A game asked to end plays towards that end even while its
// player has paused, without drawing or sounding those frames.
//
// Time comes from the clock the services bring; the window's match driver calls Pass again after
// the delay each pass asks for.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/match_loop.h"
#include "frontend/match_play.h"
#include "frontend/net/match_link.h"
#include "frontend/net/match_outputs.h"
#include "frontend/net/packet.h"
#include "frontend/player_requests.h"
#include "frontend/replay/match_recorder.h"
#include "platform/net/datagram_link.h"
#include "platform/random_generator.h"

namespace korvane {

struct NetMatchServices {
  DatagramLink& link;  // tied to the other game
  TickSource& clock;
  KeyboardState& keys;  // this game's player, in court terms
  MatchEffects& effects;
  MatchView& view;
  const PlayerRequests& requests;  // this game's player's Stop, Pause and Quit
};

// Why the match is waiting for the other game, as the status line says it.
enum class NetWait : uint8_t {
  None,
  ForPeer,     // this game is the set number of frames ahead, or a point waits to be agreed
  PeerPaused,  // the other player paused the match
  ForEnd,      // the match is over here; the other game has still to agree
};

// Why a match ended otherwise than by its rules or this player's Stop or Quit.
enum class NetEndReason : uint8_t {
  None,
  PeerStopped,
  PeerLeft,
  PeerSilent,  // nothing heard from the other game for the silence limit
  PeerGone,    // the other game could not be reached as this one closed, or its port closed
  SilentHere,  // this game was silent past the limit; the other ended the match
  Desync,
};

struct NetMatchEnd {
  NetEndReason reason = NetEndReason::None;
  int64_t frame = 0;  // the last frame both games agreed on; for a desync the first that differed
};

// What a match did, for the figures.
struct NetStats {
  int64_t framesSeen = 0;  // frames played live
  // Times the seen play went back because a guess was wrong, the frames it threw away in all
  // (from the first wrongly guessed frame to where it was) and at most at once.
  int64_t rollbacks = 0;
  int64_t framesRolledBack = 0;
  int64_t longestRollback = 0;
  int64_t framesReplayed = 0;  // frames played again after going back or after a wait
  int64_t passesWaiting = 0;
  uint64_t bytesSent = 0;
  uint64_t bytesReceived = 0;
  int64_t packetsSent = 0;
  int64_t packetsReceived = 0;
  int64_t packetsDropped = 0;  // not ours, another version, malformed or of another match
  // With a stopwatch: the time spent on the agreed play (with its checksums), on going back and
  // playing frames again, and on the frames played live.
  int64_t agreedNanos = 0;
  int64_t replayNanos = 0;
  int64_t liveNanos = 0;
};

class NetworkMatch final : public MatchPlay {
 public:
  // A peer silent this long ends the match.
  static constexpr uint32_t kSilenceMs = MatchLink::kSilenceMs;
  // How far ahead of the other player's keys the seen play may run, in time: at least kLeadMs, and
  // with a round trip measured, half of it and kLeadMarginMs (at most kMostLeadMs); in frames at
  // least kMinLeadFrames.
  static constexpr int kLeadMs = 200;
  static constexpr int kLeadMarginMs = 60;
  static constexpr int kMostLeadMs = 1000;
  static constexpr int kMinLeadFrames = 8;
  // A missed effect is played late when it is at most this late.
  static constexpr int kLateEffectMs = 100;
  // A wait shows on the status line once it has lasted this long.
  static constexpr uint32_t kWaitShownMs = 250;
  // A match over here keeps telling the other game at most this long.
  static constexpr int64_t kLingerMs = 2000;
  // Closing, the game gives the end at most this long (longer on a long round trip, see
  // ClosingBudgetMs).
  static constexpr int64_t kClosingMs = 500;

  NetworkMatch(const NetMatchStart& start, NetMatchServices services);

  void Start(MatchState& state) override;
  // Receives, agrees frames, goes back when a guess was wrong, plays the next frame when it is due,
  // and sends. The delay asked for is the time to the next frame, or a short one while waiting;
  // the pass always asks to be called again until the match is over.
  PassResult Pass(MatchState& state) override;
  void End(MatchState& state) override;
  // After End: reads what the other game still sends and answers it with the end, so that a game
  // that was away hears where the match ended. True while the other has not acknowledged it.
  bool AnswerLate();

  NetSide Side() const { return start_.side; }
  // The frames the seen play may run ahead of the other player's keys.
  int LeadFrames() const { return leadFrames_; }
  // The lead grows with the measured round trip (on by default); off, it stays kLeadMs.
  void SetLeadFollowsRoundTrip(bool follows) { leadFollowsRoundTrip_ = follows; }
  NetWait Waiting() const;
  // Frames of this player's keys taken so far.
  int64_t LocalFrames() const { return link_.LocalKnown(); }
  // Frames this game is ahead of the other player's keys.
  int64_t FramesAhead() const { return link_.FramesAhead(); }
  const NetMatchEnd& EndReason() const { return end_; }
  NetStats Stats() const;
  // The agreed play's record, whole once End has run.
  const Replay& Recording() const { return recorder_.Recording(); }
  // The last frame both games agree on.
  int64_t AgreedFrame() const { return agreedFrame_; }
  int64_t SeenFrame() const { return seenFrame_; }
  uint32_t RoundTripMs() const { return static_cast<uint32_t>(link_.RoundTripMs()); }
  // How long a closing game gives the end: kClosingMs, or two round trips when that is longer, at
  // most 3 s.
  int64_t ClosingBudgetMs() const;
  // Times the agreed play and the frames played again with `nanoseconds`, for the figures.
  void MeasureWith(std::function<int64_t()> nanoseconds) { stopwatch_ = std::move(nanoseconds); }

 private:
  int64_t Now() const;
  void NoteRequests(MatchState& state, int64_t now);
  void Agree(MatchState& state);
  void PlayAgreedFrame(const MatchState& state);
  void FollowAgreedEffects(int64_t frame);
  void ShowAgreedPoints(const MatchState& state);
  void GoBack(MatchState& state, int64_t firstWrong);
  void CatchUp(MatchState& state);
  bool CanPlayLive(const MatchState& state, int64_t now);
  void PlayLive(MatchState& state, int64_t now);
  void PlaySeenFrame(MatchState& state, int64_t frame, bool live);
  void FollowTheOther(int64_t now);
  void EndAgreedPlay(NetEndReason reason, bool heardNothing = false);
  NetEndReason ReasonOfAskedEnd() const;
  bool DoneLingering(int64_t now) const;
  void FollowRoundTrip();
  int NextDelay(const MatchState& state, int64_t now) const;
  static PassResult Over();

  NetMatchStart start_;
  NetMatchServices services_;
  MatchLink link_;
  double frameMs_;
  int leadFrames_;
  bool leadFollowsRoundTrip_ = true;
  uint32_t startTick_ = 0;
  std::function<int64_t()> stopwatch_;

  // The agreed play.
  MatchState agreed_;
  UniformRandom agreedRandom_;
  FrameKeys agreedNear_;
  FrameKeys agreedFar_;
  AgreedOutput agreedOutput_;
  MatchServices agreedServices_;
  MatchRecorder recorder_;
  int64_t agreedFrame_ = 0;
  bool agreedOver_ = false;
  std::vector<AgreedPoint> pointsToShow_;

  // The seen play, and what it last took the other player's keys to be, frame by frame.
  UniformRandom seenRandom_;
  FrameKeys seenNear_;
  FrameKeys seenFar_;
  LiveOutput liveOutput_;
  MatchServices seenServices_;
  int64_t seenFrame_ = 0;
  std::vector<HeldKeys> guessedRemote_;
  bool holding_ = false;  // a point or the end waits to be agreed
  bool redraw_ = false;   // frames were played again and not drawn

  // Pace and waiting.
  double nextDueMs_ = 0;
  int64_t waitingSince_ = -1;
  bool playedLive_ = false;

  // The end.
  bool closing_ = false;  // this game's window is closing
  int64_t closingSince_ = 0;
  bool desynced_ = false;
  int64_t agreedOverAt_ = 0;
  bool finished_ = false;
  NetMatchEnd end_;

  NetStats stats_;
};

}  // namespace korvane
