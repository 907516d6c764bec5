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
// Between matches' frames, or while waiting, a packet goes out at least this often.
constexpr int64_t kResendMs = 20;
// How long a game that has ended its match keeps telling the other game, at most.
constexpr int64_t kLingerMs = 2000;
constexpr int64_t kLingerClosingMs = 500;
// Datagrams read in one pass at most, so that a flood cannot hold the window.
constexpr int kMaxDatagramsPerPass = 256;
constexpr uint16_t kNoEcho = 0xFFFF;

HeldKeys KeysHeld(const KeyboardState& keys) {
  HeldKeys held = 0;
  for (unsigned key = 0; key < 8; ++key) {
    if (keys.IsHeld(static_cast<PlayKey>(key))) held |= static_cast<HeldKeys>(1u << key);
  }
  return held;
}

}  // namespace

NetworkMatch::NetworkMatch(const NetMatchStart& start, NetMatchServices services)
    : start_(start),
      services_(services),
      frameMs_(40.0 - 4.0 * start.settings.speed),
      leadFrames_(std::max(kMinLeadFrames, static_cast<int>(std::ceil(kLeadMs / frameMs_)))),
      agreedRandom_(start.settings.seed),
      agreedServices_{agreedNear_,    agreedRandom_, agreedOutput_,
                      services.clock, agreedOutput_, &agreedFar_},
      recorder_(agreedServices_, &agreedRandom_),
      seenRandom_(start.settings.seed),
      liveOutput_(services.view, services.effects),
      seenServices_{seenNear_, seenRandom_, liveOutput_, services.clock, liveOutput_, &seenFar_},
      roundTripMs_(start.roundTripMs) {}

int64_t NetworkMatch::Now() const {
  return static_cast<uint32_t>(services_.clock.TickCount() - startTick_);
}

int64_t NetworkMatch::EndFrame() const {
  return endBefore_ == 0 ? std::numeric_limits<int64_t>::max() : int64_t{endBefore_} - 1;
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
  state.gameOver = 0;
  services_.view.ShowScoreLine(ScoreLine(state));
  services_.view.ShowLoopLine("");
}

PassResult NetworkMatch::Pass(MatchState& state) {
  int64_t now = Now();
  playedLive_ = false;
  if (!finished_) {
    Receive(now);
    NoteRequests(state);
    Agree(state);
    now = Now();
    if (CanPlayLive(state, now)) {
      PlayLive(state, now);
      Agree(state);
    }
    if (redraw_) {
      services_.view.DrawFrame(liveOutput_.LastHeldBackFrame());
      redraw_ = false;
    }
    now = Now();
    if (!agreedOver_ && now - lastHeard_ >= kSilenceMs) {
      if (end_.reason == NetEndReason::None) end_.reason = NetEndReason::PeerSilent;
      EndAgreedPlay(closing_);
      finished_ = true;
      return Over();
    }
    if (agreedOver_ && DoneLingering(now)) finished_ = true;
    // A packet for every frame played; once the match is over here, one whenever the other game
    // should hear of new keys or an end, and the last one as this game leaves; else one now and
    // then while waiting.
    const bool news = RemoteKnown() != ackSent_ || endBefore_ != endSent_;
    if (playedLive_ || (agreedOver_ && news) || finished_ || now - lastSent_ >= kResendMs) {
      Send(state, now);
    }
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
  if (!agreedOver_) EndAgreedPlay(closing_ || services_.requests.quit);
  recorder_.EndMatch(agreed_);
  CopyMatchFields(agreed_, state);
  state.gameOver = 0;
  state.paused = 0;
  if (agreedOutput_.Statistics()) services_.view.ShowMatchEnd(*agreedOutput_.Statistics());
}

NetWait NetworkMatch::Waiting() const {
  const int64_t now = Now();
  if (finished_) return NetWait::None;
  if (agreedOver_) return now - agreedOverAt_ >= kWaitShownMs ? NetWait::ForEnd : NetWait::None;
  if (waitingSince_ < 0 || now - waitingSince_ < kWaitShownMs) return NetWait::None;
  return peerPaused_ ? NetWait::PeerPaused : NetWait::ForPeer;
}

void NetworkMatch::Receive(int64_t now) {
  for (int i = 0; i < kMaxDatagramsPerPass; ++i) {
    std::optional<Datagram> datagram = services_.link.Receive();
    if (!datagram) return;
    ++stats_.packetsReceived;
    stats_.bytesReceived += datagram->bytes.size();
    PacketRead read = ReadPacket(datagram->bytes);
    if (read.status != PacketStatus::Ok) {
      ++stats_.packetsDropped;
    } else if (const auto* input = std::get_if<InputPacket>(&*read.packet)) {
      Take(*input, now);
    } else {
      TakeOther(*read.packet, now);
    }
  }
}

void NetworkMatch::Take(const InputPacket& input, int64_t now) {
  if (input.matchId != start_.matchId) {
    ++stats_.packetsDropped;
    return;
  }
  lastHeard_ = now;
  // The other game cannot be further ahead of this one's keys than its lead allows.
  const int64_t furthest = localKnown_ + leadFrames_ + static_cast<int64_t>(kMaxKeysPerPacket);
  int64_t frame = input.firstFrame;
  for (HeldKeys keys : input.Keys()) {
    if (frame > RemoteKnown() + 1 || frame > furthest) break;
    if (frame == RemoteKnown() + 1) remoteKeys_.push_back(keys);
    ++frame;
  }
  peerAck_ = std::max(peerAck_, std::min<int64_t>(input.ack, localKnown_));
  const int64_t last = int64_t{input.firstFrame} + input.keyCount - 1;
  peerLatestFrame_ = std::max(peerLatestFrame_, last);
  // Flags and clocks from the newest packet only: datagrams may come out of order.
  if (!heardPeerClock_ || static_cast<int32_t>(input.sentAt - peerSentAt_) >= 0) {
    heardPeerClock_ = true;
    peerSentAt_ = input.sentAt;
    peerSentAtHeardAt_ = now;
    peerPaused_ = (input.flags & InputPacket::kPaused) != 0;
    peerAdvantage_ = input.advantage / 10.0;
  }
  if (input.echoAge != kNoEcho) {
    const int64_t sample = now - int64_t{input.echo} - input.echoAge;
    if (sample >= 0 && sample < 10000) {
      roundTripMs_ = roundTripKnown_ ? 0.875 * roundTripMs_ + 0.125 * static_cast<double>(sample)
                                     : static_cast<double>(sample);
      roundTripKnown_ = true;
    }
  }
  if (input.flags & InputPacket::kLeaving) peerLeaving_ = true;
  if (input.flags & InputPacket::kDesynced) {
    peerDesynced_ = true;
    if (!desynced_) {
      desynced_ = true;
      if (end_.reason == NetEndReason::None) end_ = {NetEndReason::Desync, 0};
      EndAgreedPlay(closing_);
    }
  }
  if (input.endBefore != 0) TakeEnd(input.endBefore);
  if (input.checkFrame != 0 && !peerChecksum_ && input.checkFrame > lastCompared_) {
    peerChecksum_ = {input.checkFrame, input.checksum};
  }
}

void NetworkMatch::TakeEnd(uint32_t endBefore) {
  // No end can come before a frame both games have agreed on.
  endBefore = std::max(endBefore, static_cast<uint32_t>(agreedFrame_ + 1));
  if (peerEndBefore_ == 0 || endBefore < peerEndBefore_) peerEndBefore_ = endBefore;
  if (endBefore_ != 0 && endBefore_ <= peerEndBefore_) return;
  endBefore_ = peerEndBefore_;
  if (myEndBefore_ == 0 && end_.reason == NetEndReason::None) {
    end_.reason = peerLeaving_ ? NetEndReason::PeerLeft : NetEndReason::PeerStopped;
  }
}

void NetworkMatch::TakeOther(const Packet& packet, int64_t now) {
  const auto* join = std::get_if<JoinPacket>(&packet);
  if (!join || start_.side != NetSide::Host) return;
  if (join->nonce == start_.guestNonce) {
    // The guest did not hear the Welcome yet.
    lastHeard_ = now;
    if (!start_.welcome.empty()) services_.link.Send(start_.welcome);
    return;
  }
  RefusePacket busy;
  busy.nonce = join->nonce;
  busy.reason = RefuseReason::Busy;
  busy.gameVersion = recorder_.Recording().gameVersion;
  services_.link.Send(EncodePacket(busy));
}

void NetworkMatch::NoteRequests(MatchState& state) {
  const PlayerRequests& requests = services_.requests;
  state.paused = requests.pause ? 1 : 0;
  closing_ = closing_ || requests.quit;
  const bool requested = requests.stop || requests.quit;
  if (!requested || myEndBefore_ != 0 || agreedOver_) return;
  myEndBefore_ = static_cast<uint32_t>(localKnown_ + 1);
  if (endBefore_ == 0 || myEndBefore_ < endBefore_) endBefore_ = myEndBefore_;
}

void NetworkMatch::Agree(MatchState& state) {
  const int64_t reach = std::min({localKnown_, RemoteKnown(), EndFrame()});
  int64_t firstWrong = 0;  // the first frame the seen play played on a wrong guess
  while (!agreedOver_ && agreedFrame_ < reach) {
    PlayAgreedFrame(state);
    const int64_t frame = agreedFrame_;
    if (firstWrong == 0 && frame <= static_cast<int64_t>(guessedRemote_.size()) &&
        guessedRemote_[static_cast<size_t>(frame - 1)] !=
            remoteKeys_[static_cast<size_t>(frame - 1)]) {
      firstWrong = frame;
    }
    FollowAgreedEffects(frame);
    for (AgreedPoint& point : agreedOutput_.TakePoints()) pointsToShow_.push_back(std::move(point));
  }
  CompareChecksums();
  if (!agreedOver_ && endBefore_ != 0 && agreedFrame_ == EndFrame()) EndAgreedPlay(closing_);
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
  const HeldKeys local = localKeys_[static_cast<size_t>(frame - 1)];
  const HeldKeys remote = remoteKeys_[static_cast<size_t>(frame - 1)];
  agreedNear_.held = start_.side == NetSide::Host ? local : remote;
  agreedFar_.held = start_.side == NetSide::Host ? remote : local;
  agreed_.options = state.options;
  agreed_.options.speed = start_.settings.speed;
  agreedOutput_.BeginFrame(frame);
  const PassResult result = recorder_.PlayPass(agreed_);
  agreedFrame_ = frame;
  checksums_.push_back(MatchChecksum(agreed_, agreedRandom_.DrawCount()));
  if (stopwatch_) stats_.agreedNanos += stopwatch_() - began;
  if (result.matchOver) {
    agreedOver_ = true;
    agreedOverAt_ = Now();
    end_.frame = agreedFrame_;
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

void NetworkMatch::CompareChecksums() {
  if (!peerChecksum_ || peerChecksum_->first > agreedFrame_) return;
  const auto [frame, checksum] = *peerChecksum_;
  peerChecksum_.reset();
  lastCompared_ = frame;
  if (checksums_[static_cast<size_t>(frame - 1)] == checksum || desynced_) return;
  desynced_ = true;
  end_ = {NetEndReason::Desync, frame};
  EndAgreedPlay(closing_);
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
  const int64_t target = std::min(localKnown_, EndFrame());
  if (holding_ || seenFrame_ >= target) return;
  const int64_t began = stopwatch_ ? stopwatch_() : 0;
  while (!holding_ && seenFrame_ < target) {
    PlaySeenFrame(state, seenFrame_ + 1, false);
    ++stats_.framesReplayed;
  }
  if (stopwatch_) stats_.replayNanos += stopwatch_() - began;
  redraw_ = true;
}

bool NetworkMatch::CanPlayLive(const MatchState& state, int64_t now) {
  if (agreedOver_ || state.paused == 1 || seenFrame_ < localKnown_) return false;
  const int64_t frame = localKnown_ + 1;
  if (frame > EndFrame()) return false;
  if (holding_ || frame - RemoteKnown() > leadFrames_) {
    if (waitingSince_ < 0) waitingSince_ = now;
    ++stats_.passesWaiting;
    return false;
  }
  return static_cast<double>(now) >= nextDueMs_;
}

void NetworkMatch::PlayLive(MatchState& state, int64_t now) {
  localKeys_.push_back(KeysHeld(services_.keys));
  ++localKnown_;
  const int64_t began = stopwatch_ ? stopwatch_() : 0;
  PlaySeenFrame(state, localKnown_, true);
  if (stopwatch_) stats_.liveNanos += stopwatch_() - began;
  ++stats_.framesSeen;
  playedLive_ = true;
  redraw_ = false;
  waitingSince_ = -1;
  nextDueMs_ = static_cast<double>(now) + frameMs_ + PaceCorrectionMs();
}

void NetworkMatch::PlaySeenFrame(MatchState& state, int64_t frame, bool live) {
  const HeldKeys local = localKeys_[static_cast<size_t>(frame - 1)];
  const HeldKeys remote =
      frame <= RemoteKnown() ? remoteKeys_[static_cast<size_t>(frame - 1)] : GuessRemote();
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

void NetworkMatch::EndAgreedPlay(bool closing) {
  if (agreedOver_) return;
  // A pass that plays no frame and finds the end asked for, as a stopped match's last pass.
  agreed_.gameOver = 1;
  if (closing) agreed_.quitRequested = 1;
  agreed_.paused = 1;
  agreedOutput_.BeginFrame(agreedFrame_ + 1);
  recorder_.PlayPass(agreed_);
  agreedOver_ = true;
  agreedOverAt_ = Now();
  if (end_.reason != NetEndReason::Desync) end_.frame = agreedFrame_;
}

bool NetworkMatch::DoneLingering(int64_t now) const {
  if (now - agreedOverAt_ >= (closing_ ? kLingerClosingMs : kLingerMs)) return true;
  if (desynced_) return peerDesynced_;
  // The other game holds this one's keys up to the end, and knows an end that was asked for.
  if (peerAck_ < agreedFrame_) return false;
  return endBefore_ == 0 || (peerEndBefore_ != 0 && peerEndBefore_ <= endBefore_);
}

void NetworkMatch::Send(const MatchState& state, int64_t now) {
  InputPacket packet;
  packet.matchId = start_.matchId;
  if (state.paused == 1) packet.flags |= InputPacket::kPaused;
  if (desynced_) packet.flags |= InputPacket::kDesynced;
  if (closing_) packet.flags |= InputPacket::kLeaving;
  const int64_t count =
      std::clamp<int64_t>(localKnown_ - peerAck_, 0, static_cast<int64_t>(kMaxKeysPerPacket));
  packet.firstFrame = static_cast<uint32_t>(peerAck_ + 1);
  packet.keyCount = static_cast<uint8_t>(count);
  std::copy_n(localKeys_.begin() + static_cast<std::ptrdiff_t>(peerAck_), count,
              packet.keys.begin());
  packet.ack = static_cast<uint32_t>(RemoteKnown());
  if (agreedFrame_ > 0) {
    packet.checkFrame = static_cast<uint32_t>(agreedFrame_);
    packet.checksum = checksums_.back();
  }
  packet.endBefore = endBefore_;
  packet.sentAt = static_cast<uint32_t>(now);
  if (heardPeerClock_) {
    packet.echo = peerSentAt_;
    packet.echoAge =
        static_cast<uint16_t>(std::clamp<int64_t>(now - peerSentAtHeardAt_, 0, kNoEcho - 1));
  } else {
    packet.echoAge = kNoEcho;
  }
  packet.advantage =
      static_cast<int16_t>(std::clamp(std::lround(Advantage() * 10), -30000L, 30000L));
  const std::vector<uint8_t> bytes = EncodePacket(packet);
  services_.link.Send(bytes);
  ackSent_ = RemoteKnown();
  endSent_ = endBefore_;
  ++stats_.packetsSent;
  stats_.bytesSent += bytes.size();
  lastSent_ = now;
}

double NetworkMatch::Advantage() const {
  // How far this game is ahead of the other, as the newest keys heard show it. The time the keys
  // took to come is the same both ways, so it drops out of the difference the pace follows.
  return static_cast<double>(localKnown_ - peerLatestFrame_);
}

double NetworkMatch::PaceCorrectionMs() const {
  const double ahead = (Advantage() - peerAdvantage_) / 2;
  if (std::abs(ahead) < 1) return 0;
  return std::clamp(ahead, -2.0, 2.0) * frameMs_ / 8;
}

int NetworkMatch::NextDelay(const MatchState& state, int64_t now) const {
  if (agreedOver_ || state.paused == 1) return kIdlePollMs;
  const int64_t next = localKnown_ + 1;
  if (holding_ || seenFrame_ < localKnown_ || next > EndFrame() ||
      next - RemoteKnown() > leadFrames_) {
    return kWaitPollMs;
  }
  return static_cast<int>(std::max(0.0, std::ceil(nextDueMs_ - static_cast<double>(now))));
}

}  // namespace korvane
