// The link of a network match with the other game.
#include "frontend/net/match_link.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frontend/replay/game_version.h"

namespace korvane {

namespace {

// Between frames, or while waiting, a packet goes out at least this often.
constexpr int64_t kResendMs = 20;
constexpr uint16_t kNoEcho = 0xFFFF;
// The other game cannot run further ahead of this one's keys than the longest lead and a packet.
constexpr int64_t kMostAhead = 2 * static_cast<int64_t>(kMaxKeysPerPacket);

}  // namespace

MatchLink::MatchLink(const NetMatchStart& start, DatagramLink& link, double frameMs)
    : start_(start),
      link_(link),
      frameMs_(frameMs),
      ownChecksums_(static_cast<size_t>(kCheckWindow)),
      roundTripMs_(start.roundTripMs),
      roundTripKnown_(start.roundTripMs > 0) {}

void MatchLink::Receive(int64_t now) {
  if (awaySince_ < 0 && now - lastHeard_ >= kAwayMs) awaySince_ = now;
  if (link_.TakeRefusal()) refused_ = true;
  for (size_t i = 0; i < kMaxDatagramsPerPass; ++i) {
    std::optional<Datagram> datagram = link_.Receive();
    if (!datagram) return;
    ++stats_.packetsReceived;
    stats_.bytesReceived += datagram->bytes.size();
    PacketRead read = ReadPacket(datagram->bytes);
    if (read.status == PacketStatus::OtherVersion && !datagram->fromPeer) {
      if (WorthAVersionAnswer(datagram->bytes) &&
          strangerAnswers_.Allow(static_cast<uint32_t>(now))) {
        link_.SendTo(datagram->from, VersionOnlyPacket());
      }
    }
    if (read.status != PacketStatus::Ok) {
      ++stats_.packetsDropped;
      continue;
    }
    const auto* input = std::get_if<InputPacket>(&*read.packet);
    if (input && datagram->fromPeer && input->matchId == start_.matchId) {
      Take(*input, now);
    } else if (std::holds_alternative<JoinPacket>(*read.packet)) {
      AnswerStranger(*datagram, *read.packet, now);
    } else {
      ++stats_.packetsDropped;
    }
  }
}

// A Join while the match runs: the guest's own again (its Welcome was lost) is answered with the
// same Welcome; any other hears that this game is busy.
void MatchLink::AnswerStranger(const Datagram& datagram, const Packet& packet, int64_t now) {
  const auto& join = std::get<JoinPacket>(packet);
  if (start_.side != NetSide::Host) return;
  if (datagram.fromPeer && join.nonce == start_.guestNonce) {
    lastHeard_ = now;
    if (!start_.welcome.empty()) link_.Send(start_.welcome);
    return;
  }
  if (!strangerAnswers_.Allow(static_cast<uint32_t>(now))) return;
  RefusePacket busy;
  busy.nonce = join.nonce;
  busy.reason = RefuseReason::Busy;
  busy.gameVersion = std::string(kGameVersion);
  link_.SendTo(datagram.from, EncodePacket(busy));
}

void MatchLink::Take(const InputPacket& input, int64_t now) {
  // The other's checksum is of a frame it agreed, which needs this game's keys: one past them, or
  // older than the checksums kept, is no honest packet's.
  if (input.checkFrame != 0 && (input.checkFrame > LocalKnown() ||
                                int64_t{input.checkFrame} <= ownChecked_ - kCheckWindow)) {
    ++stats_.packetsDropped;
    return;
  }
  lastHeard_ = now;
  // A fresh packet (the other heard this game after it noticed the silence) ends the wait.
  if (awaySince_ >= 0 && input.echoAge != kNoEcho &&
      static_cast<int32_t>(input.echo - static_cast<uint32_t>(awaySince_)) >= 0) {
    awaySince_ = -1;
  }
  TakeKeys(input);
  TakeClock(input, now);
  if (input.flags & InputPacket::kLeaving) peerLeaving_ = true;
  if (input.flags & InputPacket::kDesynced) peerDesynced_ = true;
  if (input.flags & InputPacket::kOver) {
    const int64_t last = int64_t{input.endBefore} - 1;
    if (peerOverFrame_ < 0 || last < peerOverFrame_) peerOverFrame_ = last;
    if (input.flags & InputPacket::kHeardNothing) peerHeardNothing_ = true;
  }
  if (input.endBefore != 0) TakeEnd(input.endBefore);
  if (input.checkFrame != 0) TakePeerChecksum(input.checkFrame, input.checksum);
}

void MatchLink::TakeKeys(const InputPacket& input) {
  const int64_t furthest = LocalKnown() + kMostAhead;
  int64_t frame = input.firstFrame;
  for (HeldKeys keys : input.Keys()) {
    if (frame > RemoteKnown() + 1 || frame > furthest) break;
    if (frame == RemoteKnown() + 1) remoteKeys_.push_back(keys);
    ++frame;
  }
  peerAck_ = std::max(peerAck_, std::min<int64_t>(input.ack, LocalKnown()));
  if (input.keyCount > 0) {
    peerLatestFrame_ = std::max(peerLatestFrame_, int64_t{input.firstFrame} + input.keyCount - 1);
  }
}

// Flags and clocks from the newest packet only: datagrams may come out of order.
void MatchLink::TakeClock(const InputPacket& input, int64_t now) {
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
}

void MatchLink::TakeEnd(uint32_t endBefore) {
  if (peerEndBefore_ == 0 || endBefore < peerEndBefore_) peerEndBefore_ = endBefore;
  if (!over_ && (endBefore_ == 0 || peerEndBefore_ < endBefore_)) endBefore_ = peerEndBefore_;
}

void MatchLink::NoteChecksum(int64_t frame, uint32_t checksum) {
  ownChecksums_[static_cast<size_t>(frame % kCheckWindow)] = checksum;
  ownChecked_ = frame;
  const auto theirs = peerChecksums_.find(frame);
  if (theirs != peerChecksums_.end()) {
    Compare(frame, checksum, theirs->second);
    peerChecksums_.erase(theirs);
  }
}

void MatchLink::TakePeerChecksum(int64_t frame, uint32_t checksum) {
  if (frame <= ownChecked_) {
    Compare(frame, ownChecksums_[static_cast<size_t>(frame % kCheckWindow)], checksum);
  } else {
    peerChecksums_[frame] = checksum;
  }
}

void MatchLink::Compare(int64_t frame, uint32_t mine, uint32_t theirs) {
  if (mine != theirs && !firstDifference_) firstDifference_ = frame;
}

void MatchLink::AskEnd(bool leaving) {
  if (leaving) leaving_ = true;
  if (myEndBefore_ != 0 || over_) return;
  myEndBefore_ = static_cast<uint32_t>(LocalKnown() + 1);
  if (endBefore_ == 0 || myEndBefore_ < endBefore_) endBefore_ = myEndBefore_;
}

int64_t MatchLink::EndFrame() const {
  return endBefore_ == 0 ? std::numeric_limits<int64_t>::max() : int64_t{endBefore_} - 1;
}

void MatchLink::SetOver(int64_t lastFrame, bool heardNothing) {
  over_ = true;
  heardNothing_ = heardNothing;
  endBefore_ = static_cast<uint32_t>(lastFrame + 1);
}

bool MatchLink::PeerHasAllUpTo(int64_t frame) const {
  if (peerAck_ < frame) return false;
  return PeerOver() || (peerEndBefore_ != 0 && peerEndBefore_ <= endBefore_);
}

bool MatchLink::Silent(int64_t now) const {
  return awaySince_ >= 0 && now - lastHeard_ >= kSilenceMs &&
         now - awaySince_ >= int64_t{kSilenceMs} - kAwayMs;
}

void MatchLink::SendIfDue(int64_t now, bool force) {
  const bool news = RemoteKnown() != ackSent_ || endBefore_ != endSent_ || over_ != overSent_;
  if (force || news || now - lastSent_ >= kResendMs) Send(now);
}

void MatchLink::Send(int64_t now) {
  InputPacket packet;
  packet.matchId = start_.matchId;
  if (paused_) packet.flags |= InputPacket::kPaused;
  if (desynced_) packet.flags |= InputPacket::kDesynced;
  if (leaving_) packet.flags |= InputPacket::kLeaving;
  if (over_) packet.flags |= InputPacket::kOver;
  if (over_ && heardNothing_) packet.flags |= InputPacket::kHeardNothing;
  const int64_t count =
      std::clamp<int64_t>(LocalKnown() - peerAck_, 0, static_cast<int64_t>(kMaxKeysPerPacket));
  packet.firstFrame = static_cast<uint32_t>(peerAck_ + 1);
  packet.keyCount = static_cast<uint16_t>(count);
  std::copy_n(localKeys_.begin() + static_cast<std::ptrdiff_t>(peerAck_), count,
              packet.keys.begin());
  packet.ack = static_cast<uint32_t>(RemoteKnown());
  if (ownChecked_ > 0) {
    packet.checkFrame = static_cast<uint32_t>(ownChecked_);
    packet.checksum = ownChecksums_[static_cast<size_t>(ownChecked_ % kCheckWindow)];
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
  link_.Send(bytes);
  ackSent_ = RemoteKnown();
  endSent_ = endBefore_;
  overSent_ = over_;
  ++stats_.packetsSent;
  stats_.bytesSent += bytes.size();
  lastSent_ = now;
}

double MatchLink::Advantage() const {
  // How far this game is ahead of the other, as the newest keys heard show it. The time the keys
  // took to come is the same both ways, so it drops out of the difference the pace follows.
  return static_cast<double>(LocalKnown() - peerLatestFrame_);
}

double MatchLink::PaceCorrectionMs() const {
  const double ahead = (Advantage() - peerAdvantage_) / 2;
  if (std::abs(ahead) < 1) return 0;
  return std::clamp(ahead, -2.0, 2.0) * frameMs_ / 8;
}

}  // namespace korvane
