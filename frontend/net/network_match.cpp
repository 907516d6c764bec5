// A versus match across the network, played by rollback.
#include "frontend/net/network_match.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/court_geometry.h"
#include "frontend/net/match_checksum.h"

namespace korvane {

namespace {

// While waiting, the pass comes back this soon to look for the other game's keys.
constexpr int kWaitPollMs = 2;
// Paused, or over and telling the other game, the pass comes back at this pace.
constexpr int kIdlePollMs = 10;
// The longest a closing game waits for the end, however long the round trip.
constexpr int64_t kMostClosingMs = 3000;

HeldKeys KeysHeld(const KeyboardState& keys) {
  HeldKeys held = 0;
  for (unsigned key = 0; key < 8; ++key) {
    if (keys.IsHeld(static_cast<PlayKey>(key))) held |= static_cast<HeldKeys>(1u << key);
  }
  return held;
}

int LeadFramesFor(double leadMs, double frameMs) {
  const int most = static_cast<int>(kMaxKeysPerPacket) / 2;
  return std::clamp(static_cast<int>(std::ceil(leadMs / frameMs)), NetworkMatch::kMinLeadFrames,
                    most);
}

}  // namespace

NetworkMatch::NetworkMatch(const NetMatchStart& start, NetMatchServices services)
    : start_(start),
      services_(services),
      link_(start, services.link, FrameDelayMs(start.settings.speed)),
      frameMs_(FrameDelayMs(start.settings.speed)),
      leadFrames_(LeadFramesFor(kLeadMs, frameMs_)),
      agreedRandom_(start.settings.seed),
      agreedServices_{agreedNear_,    agreedRandom_, agreedOutput_,
                      services.clock, agreedOutput_, &agreedFar_},
      recorder_(agreedServices_, &agreedRandom_),
      seenRandom_(start.settings.seed),
      liveOutput_(services.view, services.effects),
      seenServices_{seenNear_, seenRandom_, liveOutput_, services.clock, liveOutput_, &seenFar_} {
  FollowRoundTrip();
}

int64_t NetworkMatch::Now() const {
  return static_cast<uint32_t>(services_.clock.TickCount() - startTick_);
}

void NetworkMatch::Start(MatchState& state) {
  startTick_ = services_.clock.TickCount();
  const MatchSettings& settings = start_.settings;
  agreed_ = MatchState{};
  SetMeterBoxes(agreed_);
  agreed_.scoreLimit = settings.scoreLimit;
  agreed_.loopsLeft = settings.loops;
  agreed_.progressiveStep = settings.progressiveStep;
  agreed_.options = state.options;
  agreed_.options.speed = settings.speed;
  recorder_.SetVersusSide(start_.side == NetSide::Host ? VersusSide::Host : VersusSide::Guest);
  recorder_.StartMatch(agreed_);
  seenRandom_ = agreedRandom_;
  CopyMatchFields(agreed_, state);
  state.startTick = agreed_.startTick;
  services_.view.ShowScoreLine(ScoreLine(state));
  services_.view.ShowLoopLine("");
}

PassResult NetworkMatch::Pass(MatchState& state) {
  int64_t now = Now();
  playedLive_ = false;
  if (!finished_) {
    NoteRequests(state, now);
    link_.Receive(now);
    FollowRoundTrip();
    if (!agreedOver_) {
      Agree(state);
      now = Now();
      while (CanPlayLive(state, now)) {
        PlayLive(state, now);
        Agree(state);
        if (state.paused != 1) break;  // one frame a pass, but towards an end while paused
      }
      if (redraw_ && state.paused != 1) services_.view.DrawFrame(liveOutput_.LastHeldBackFrame());
      redraw_ = false;
    }
    now = Now();
    FollowTheOther(now);
    if (agreedOver_ && DoneLingering(now)) {
      finished_ = true;
      // The other game never said it had the end: it may not have it.
      if (end_.reason == NetEndReason::None && !link_.PeerHasAllUpTo(agreedFrame_)) {
        end_.reason = NetEndReason::PeerGone;
      }
    }
    link_.SendIfDue(now, playedLive_ || finished_);
  }
  if (finished_) return Over();
  PassResult result;
  result.framePlayed = true;
  result.delayMs = NextDelay(state, Now());
  return result;
}

PassResult NetworkMatch::Over() {
  PassResult result;
  result.framePlayed = true;
  result.matchOver = true;
  return result;
}

void NetworkMatch::End(MatchState& state) {
  if (!agreedOver_) EndAgreedPlay(closing_ ? NetEndReason::PeerGone : NetEndReason::PeerSilent);
  recorder_.EndMatch(agreed_);
  CopyMatchFields(agreed_, state);
  state.gameOver = 0;
  state.paused = 0;
  // The lines as the agreed play left them: the seen play may have counted further.
  services_.view.ShowScoreLine(ScoreLine(agreed_));
  if (!agreedOutput_.LoopLine().empty()) services_.view.ShowLoopLine(agreedOutput_.LoopLine());
  if (agreedOutput_.Statistics()) services_.view.ShowMatchEnd(*agreedOutput_.Statistics());
}

bool NetworkMatch::AnswerLate() {
  const int64_t now = Now();
  const int64_t heard = link_.LastHeard();
  link_.Receive(now);
  if (link_.LastHeard() != heard) link_.SendIfDue(now, false);
  return !link_.PeerHasAllUpTo(agreedFrame_);
}

NetWait NetworkMatch::Waiting() const {
  const int64_t now = Now();
  if (finished_) return NetWait::None;
  if (agreedOver_) return now - agreedOverAt_ >= kWaitShownMs ? NetWait::ForEnd : NetWait::None;
  if (waitingSince_ < 0 || now - waitingSince_ < kWaitShownMs) return NetWait::None;
  return link_.PeerPaused() ? NetWait::PeerPaused : NetWait::ForPeer;
}

NetStats NetworkMatch::Stats() const {
  NetStats stats = stats_;
  const LinkStats& link = link_.Stats();
  stats.bytesSent = link.bytesSent;
  stats.bytesReceived = link.bytesReceived;
  stats.packetsSent = link.packetsSent;
  stats.packetsReceived = link.packetsReceived;
  stats.packetsDropped = link.packetsDropped;
  return stats;
}

int64_t NetworkMatch::ClosingBudgetMs() const {
  const auto twoRoundTrips = static_cast<int64_t>(2 * link_.RoundTripMs()) + 100;
  return std::clamp(twoRoundTrips, kClosingMs, kMostClosingMs);
}

// The player's pause is this game's own; Stop and Quit ask the other game for an end.
void NetworkMatch::NoteRequests(MatchState& state, int64_t now) {
  const PlayerRequests& requests = services_.requests;
  state.paused = requests.pause ? 1 : 0;
  link_.SetPaused(requests.pause);
  if (requests.quit && !closing_) {
    closing_ = true;
    closingSince_ = now;
    link_.SetLeaving();
  }
  if ((requests.stop || requests.quit) && !agreedOver_) link_.AskEnd(requests.quit);
}

void NetworkMatch::Agree(MatchState& state) {
  // While the other game has not been heard from for a while, it may have ended the match where
  // it stood: nothing more is agreed until it is heard again, or it says where the match ended.
  if (link_.Away() && !link_.PeerOver()) return;
  const int64_t reach = std::min({link_.LocalKnown(), link_.RemoteKnown(), link_.EndFrame()});
  int64_t firstWrong = 0;  // the first frame the seen play played on a wrong guess
  while (!agreedOver_ && agreedFrame_ < reach) {
    PlayAgreedFrame(state);
    const int64_t frame = agreedFrame_;
    if (firstWrong == 0 && frame <= static_cast<int64_t>(guessedRemote_.size()) &&
        guessedRemote_[static_cast<size_t>(frame - 1)] != link_.Remote(frame)) {
      firstWrong = frame;
    }
    FollowAgreedEffects(frame);
    for (AgreedPoint& point : agreedOutput_.TakePoints()) pointsToShow_.push_back(std::move(point));
  }
  if (!agreedOver_ && agreedFrame_ >= link_.EndFrame()) EndAgreedPlay(ReasonOfAskedEnd());
  if (!agreedOver_) {
    if (firstWrong != 0 || seenFrame_ < agreedFrame_) {
      GoBack(state, firstWrong);
    } else if (holding_ && agreedFrame_ >= seenFrame_) {
      holding_ = false;
    }
    CatchUp(state);
  }
  ShowAgreedPoints(state);
}

void NetworkMatch::PlayAgreedFrame(const MatchState& state) {
  const int64_t began = stopwatch_ ? stopwatch_() : 0;
  const int64_t frame = agreedFrame_ + 1;
  const HeldKeys local = link_.Local(frame);
  const HeldKeys remote = link_.Remote(frame);
  agreedNear_.held = start_.side == NetSide::Host ? local : remote;
  agreedFar_.held = start_.side == NetSide::Host ? remote : local;
  agreed_.options = state.options;
  agreed_.options.speed = start_.settings.speed;
  agreedOutput_.BeginFrame(frame);
  const PassResult result = recorder_.PlayPass(agreed_);
  agreedFrame_ = frame;
  link_.NoteChecksum(frame, MatchChecksum(agreed_, agreedRandom_.DrawCount()));
  if (stopwatch_) stats_.agreedNanos += stopwatch_() - began;
  if (result.matchOver) {
    // Ended by its rules, the same frame on both games.
    agreedOver_ = true;
    agreedOverAt_ = Now();
    end_ = {NetEndReason::None, agreedFrame_};
    link_.SetOver(agreedFrame_, false);
  }
}

void NetworkMatch::FollowAgreedEffects(int64_t frame) {
  std::vector<std::string> made = agreedOutput_.FrameEffects();
  for (const HeardEffect& heard : liveOutput_.TakeHeardUpTo(frame)) {
    const auto match = std::find(made.begin(), made.end(), heard.name);
    if (match != made.end()) {
      made.erase(match);
    } else {
      liveOutput_.CutIfSounding(heard.serial);
    }
  }
  if (static_cast<double>(seenFrame_ - frame) * frameMs_ > kLateEffectMs) return;
  for (const std::string& name : made) liveOutput_.PlayNow(name);
}

void NetworkMatch::ShowAgreedPoints(const MatchState& state) {
  for (AgreedPoint& point : pointsToShow_) {
    point.drawn.options = state.options;
    services_.view.DrawFrame(point.drawn);
    if (point.sound) liveOutput_.PlayNow(*point.sound);
    services_.view.FlashPoint(point.depthFrame, point.playerWon);
    services_.view.ShowScoreLine(point.scoreLine);
  }
  pointsToShow_.clear();
}

void NetworkMatch::GoBack(MatchState& state, int64_t firstWrong) {
  const int64_t began = stopwatch_ ? stopwatch_() : 0;
  if (firstWrong != 0 && firstWrong <= seenFrame_) {
    const int64_t thrownAway = seenFrame_ - firstWrong + 1;
    ++stats_.rollbacks;
    stats_.framesRolledBack += thrownAway;
    stats_.longestRollback = std::max(stats_.longestRollback, thrownAway);
  }
  CopyMatchFields(agreed_, state);
  seenRandom_ = agreedRandom_;
  seenFrame_ = agreedFrame_;
  holding_ = false;
  if (stopwatch_) stats_.replayNanos += stopwatch_() - began;
}

void NetworkMatch::CatchUp(MatchState& state) {
  const int64_t target = std::min(link_.LocalKnown(), link_.EndFrame());
  if (holding_ || seenFrame_ >= target) return;
  const int64_t began = stopwatch_ ? stopwatch_() : 0;
  while (!holding_ && seenFrame_ < target) {
    PlaySeenFrame(state, seenFrame_ + 1, false);
    ++stats_.framesReplayed;
  }
  if (stopwatch_) stats_.replayNanos += stopwatch_() - began;
  redraw_ = true;
}

// A frame is due at the pace; paused, frames are played only towards an end asked for, at once,
// and neither drawn nor heard.
bool NetworkMatch::CanPlayLive(const MatchState& state, int64_t now) {
  if (agreedOver_ || seenFrame_ < link_.LocalKnown()) return false;
  const int64_t frame = link_.LocalKnown() + 1;
  if (frame > link_.EndFrame()) return false;
  const bool paused = state.paused == 1;
  if (paused && link_.EndFrame() == std::numeric_limits<int64_t>::max()) return false;
  if (holding_ || link_.Away() || frame - link_.RemoteKnown() > leadFrames_) {
    if (waitingSince_ < 0) waitingSince_ = now;
    ++stats_.passesWaiting;
    return false;
  }
  return paused || static_cast<double>(now) >= nextDueMs_;
}

void NetworkMatch::PlayLive(MatchState& state, int64_t now) {
  const bool paused = state.paused == 1;
  link_.AddLocal(paused ? HeldKeys{0} : KeysHeld(services_.keys));
  const int64_t began = stopwatch_ ? stopwatch_() : 0;
  PlaySeenFrame(state, link_.LocalKnown(), !paused);
  if (stopwatch_) stats_.liveNanos += stopwatch_() - began;
  ++stats_.framesSeen;
  playedLive_ = true;
  redraw_ = false;
  waitingSince_ = -1;
  nextDueMs_ = static_cast<double>(now) + frameMs_ + link_.PaceCorrectionMs();
}

void NetworkMatch::PlaySeenFrame(MatchState& state, int64_t frame, bool live) {
  const HeldKeys local = link_.Local(frame);
  const HeldKeys remote = frame <= link_.RemoteKnown() ? link_.Remote(frame) : link_.GuessRemote();
  if (static_cast<int64_t>(guessedRemote_.size()) < frame) {
    guessedRemote_.resize(static_cast<size_t>(frame));
  }
  guessedRemote_[static_cast<size_t>(frame - 1)] = remote;
  seenNear_.held = start_.side == NetSide::Host ? local : remote;
  seenFar_.held = start_.side == NetSide::Host ? remote : local;
  liveOutput_.BeginFrame(frame, live);
  // The player's pause stops new frames, not the frames played again.
  const uint8_t paused = state.paused;
  state.paused = 0;
  PlayPass(state, seenServices_);
  state.paused = paused;
  seenFrame_ = frame;
  const bool over = state.gameOver == 1;
  state.gameOver = 0;
  if ((liveOutput_.PointInFrame() || over) && frame > agreedFrame_) holding_ = true;
}

// What the other game said or did not say: a desync found ends the match like a Stop; the other's
// silence, its closed port or a closing game's spent patience ends it where it stands.
void NetworkMatch::FollowTheOther(int64_t now) {
  if (agreedOver_) return;
  if (!desynced_ && (link_.FirstDifference() || link_.PeerDesynced())) {
    desynced_ = true;
    end_ = {NetEndReason::Desync, link_.FirstDifference().value_or(0)};
    link_.SetDesynced();
    link_.AskEnd(false);
  }
  if (link_.Silent(now)) {
    EndAgreedPlay(NetEndReason::PeerSilent, true);
  } else if (link_.Refused() || (closing_ && now - closingSince_ >= ClosingBudgetMs())) {
    EndAgreedPlay(NetEndReason::PeerGone);
  }
}

// The end asked for has been agreed: whose it was says why.
NetEndReason NetworkMatch::ReasonOfAskedEnd() const {
  if (desynced_ || link_.FirstDifference() || link_.PeerDesynced()) return NetEndReason::Desync;
  if (link_.PeerOver() && link_.PeerHeardNothing()) return NetEndReason::SilentHere;
  if (link_.OwnEnd()) return NetEndReason::None;
  return link_.PeerLeaving() ? NetEndReason::PeerLeft : NetEndReason::PeerStopped;
}

void NetworkMatch::EndAgreedPlay(NetEndReason reason, bool heardNothing) {
  if (agreedOver_) return;
  // A pass that plays no frame and finds the end asked for, as a stopped match's last pass.
  agreed_.gameOver = 1;
  if (closing_) agreed_.quitRequested = 1;
  agreed_.paused = 1;
  agreedOutput_.BeginFrame(agreedFrame_ + 1);
  recorder_.PlayPass(agreed_);
  agreedOver_ = true;
  agreedOverAt_ = Now();
  if (reason == NetEndReason::Desync) {
    desynced_ = true;
    end_ = {reason, link_.FirstDifference().value_or(0)};
  } else {
    end_ = {reason, agreedFrame_};
  }
  link_.SetOver(agreedFrame_, heardNothing);
}

// Over here: the other game should hold this one's keys up to the end and know the end, unless it
// is gone; a closing game gives it its closing time at most.
bool NetworkMatch::DoneLingering(int64_t now) const {
  switch (end_.reason) {
    case NetEndReason::PeerSilent:
    case NetEndReason::PeerGone:
      return true;
    default:
      break;
  }
  if (link_.PeerHasAllUpTo(agreedFrame_)) return true;
  if (closing_) return now - closingSince_ >= ClosingBudgetMs();
  return now - agreedOverAt_ >= kLingerMs;
}

// The keys take half a round trip to come: the lead covers that and a margin, so that a long path
// costs rollbacks rather than waits.
void NetworkMatch::FollowRoundTrip() {
  double leadMs = kLeadMs;
  if (leadFollowsRoundTrip_) {
    leadMs =
        std::clamp(link_.RoundTripMs() / 2 + kLeadMarginMs, double{kLeadMs}, double{kMostLeadMs});
  }
  leadFrames_ = LeadFramesFor(leadMs, frameMs_);
}

int NetworkMatch::NextDelay(const MatchState& state, int64_t now) const {
  if (agreedOver_ || state.paused == 1) return kIdlePollMs;
  const int64_t next = link_.LocalKnown() + 1;
  if (holding_ || link_.Away() || seenFrame_ < link_.LocalKnown() || next > link_.EndFrame() ||
      next - link_.RemoteKnown() > leadFrames_) {
    return kWaitPollMs;
  }
  return static_cast<int>(std::max(0.0, std::ceil(nextDueMs_ - static_cast<double>(now))));
}

}  // namespace korvane
