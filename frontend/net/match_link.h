// The link of a network match with the other game, apart from the match itself: this player's keys
// sent until the other acknowledges them and the other's taken in order, the round trip and the
// pace, the checksums of both sides compared, whether the other is paused, away or gone, and the
// end both games agree on. It knows frames and keys, never the match state.
//
// The end: either game may ask the match to end before a frame (its player's Stop or Quit, or a
// desync it found); both take the earliest end asked. A game asks to end right after the last
// frame of its own keys, so neither can have agreed past an end the other asks: the two always end
// on the same frame once each has heard the other. A game whose match is over (by its rules, an end
// asked, or the other's silence) says so in every packet it sends, with its last frame; the other
// takes that as final, and never agrees a frame past it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services.h"
#include "frontend/net/packet.h"
#include "frontend/net/rate_limit.h"
#include "platform/net/datagram_link.h"

namespace korvane {

// The host plays the near paddle, the guest the far one.
enum class NetSide : uint8_t { Host, Guest };

// A match both games have agreed to play.
struct NetMatchStart {
  NetSide side = NetSide::Host;
  uint32_t matchId = 0;
  MatchSettings settings;
  uint32_t roundTripMs = 0;  // as the handshake measured it, 0 when unknown
  // The host's: the guest's Join, answered again with the same Welcome while the guest asks, and
  // the guest's address.
  uint32_t guestNonce = 0;
  std::vector<uint8_t> welcome;
  std::string guest;
};

// What was counted on the link, for the figures.
struct LinkStats {
  uint64_t bytesSent = 0;
  uint64_t bytesReceived = 0;
  int64_t packetsSent = 0;
  int64_t packetsReceived = 0;
  int64_t packetsDropped = 0;  // not ours, another version, malformed or of another match
};

class MatchLink {
 public:
  // Heard nothing from the other game this long: it may be gone, so the match agrees nothing more
  // until it hears from the other again (a fresh packet, one that echoes this game's clock from
  // after that moment).
  static constexpr uint32_t kAwayMs = 2000;
  // Heard nothing this long (and at least kSilenceMs - kAwayMs since this game noticed): the other
  // game is gone.
  static constexpr uint32_t kSilenceMs = 5000;
  // The checksums of this many recent frames are kept; a check frame outside them is malformed.
  static constexpr int64_t kCheckWindow = 1024;

  MatchLink(const NetMatchStart& start, DatagramLink& link, double frameMs);

  // Reads what has arrived, at most kMaxDatagramsPerPass datagrams. Before reading, notes when
  // nothing was heard for kAwayMs.
  void Receive(int64_t now);
  // Sends a packet when one is due: for a frame just played, when the other should hear of new
  // keys or an end, and every so often while waiting; `force` sends one now.
  void SendIfDue(int64_t now, bool force);

  // Keys of frame 1, 2, ...: this player's, the other's as received.
  void AddLocal(HeldKeys keys) { localKeys_.push_back(keys); }
  int64_t LocalKnown() const { return static_cast<int64_t>(localKeys_.size()); }
  int64_t RemoteKnown() const { return static_cast<int64_t>(remoteKeys_.size()); }
  HeldKeys Local(int64_t frame) const { return localKeys_[static_cast<size_t>(frame - 1)]; }
  HeldKeys Remote(int64_t frame) const { return remoteKeys_[static_cast<size_t>(frame - 1)]; }
  // The other's keys for a frame not received yet: the last ones seen.
  HeldKeys GuessRemote() const { return remoteKeys_.empty() ? HeldKeys{0} : remoteKeys_.back(); }

  // This game's checksum after an agreed frame, in order; compared with the other's as soon as both
  // are known.
  void NoteChecksum(int64_t frame, uint32_t checksum);
  // The first frame whose checksums differed, once one has.
  std::optional<int64_t> FirstDifference() const { return firstDifference_; }

  // This player's Stop or Quit, or a desync found: the match is to end right after the last frame
  // of this player's keys; `leaving` when this game is closing.
  void AskEnd(bool leaving);
  bool EndAsked() const { return myEndBefore_ != 0; }
  // The last frame the match may play: the frame before the earliest end asked or told, or no
  // limit.
  int64_t EndFrame() const;
  // Whether the end in force is this game's own ask (its player stopped or quit).
  bool OwnEnd() const { return myEndBefore_ != 0 && myEndBefore_ == endBefore_; }
  // The match is over here after `lastFrame`; `heardNothing` when the other's silence ended it.
  void SetOver(int64_t lastFrame, bool heardNothing);
  bool Over() const { return over_; }

  // What the other game said.
  bool PeerPaused() const { return peerPaused_; }
  bool PeerLeaving() const { return peerLeaving_; }
  bool PeerDesynced() const { return peerDesynced_; }
  // The other's match is over after PeerOverFrame (final); PeerHeardNothing when it ended because
  // this game was silent.
  bool PeerOver() const { return peerOverFrame_ >= 0; }
  int64_t PeerOverFrame() const { return peerOverFrame_; }
  bool PeerHeardNothing() const { return peerHeardNothing_; }
  // The other holds this game's keys up to here, and knows the end in force.
  bool PeerHasAllUpTo(int64_t frame) const;
  // Nothing heard for kAwayMs, and no fresh packet since.
  bool Away() const { return awaySince_ >= 0; }
  // Heard nothing for the silence limit.
  bool Silent(int64_t now) const;
  // The system said that nothing listens at the other's port any more.
  bool Refused() const { return refused_; }
  int64_t LastHeard() const { return lastHeard_; }

  double RoundTripMs() const { return roundTripMs_; }
  // How long to wait before the next frame, beyond the frame's own time, so that the two games run
  // side by side.
  double PaceCorrectionMs() const;
  // Frames this game is ahead of the other player's keys.
  int64_t FramesAhead() const { return LocalKnown() - RemoteKnown(); }

  // This game's own flags in the packets it sends.
  void SetPaused(bool paused) { paused_ = paused; }
  void SetDesynced() { desynced_ = true; }
  bool Desynced() const { return desynced_; }
  void SetLeaving() { leaving_ = true; }

  const LinkStats& Stats() const { return stats_; }

 private:
  void Take(const InputPacket& input, int64_t now);
  void TakeKeys(const InputPacket& input);
  void TakeClock(const InputPacket& input, int64_t now);
  void TakeEnd(uint32_t endBefore);
  void TakePeerChecksum(int64_t frame, uint32_t checksum);
  void Compare(int64_t frame, uint32_t mine, uint32_t theirs);
  void AnswerStranger(const Datagram& datagram, const Packet& packet, int64_t now);
  void Send(int64_t now);
  double Advantage() const;

  NetMatchStart start_;
  DatagramLink& link_;
  double frameMs_;
  RateLimit strangerAnswers_{4, 4};

  std::vector<HeldKeys> localKeys_;
  std::vector<HeldKeys> remoteKeys_;

  // Checksums: this game's of the last kCheckWindow agreed frames, the other's not compared yet.
  std::vector<uint32_t> ownChecksums_;
  int64_t ownChecked_ = 0;  // the last frame of this game's checksums
  std::map<int64_t, uint32_t> peerChecksums_;
  std::optional<int64_t> firstDifference_;

  // The other game.
  double roundTripMs_ = 0;
  bool roundTripKnown_ = false;
  int64_t lastHeard_ = 0;
  int64_t awaySince_ = -1;
  int64_t peerAck_ = 0;
  int64_t peerLatestFrame_ = 0;
  double peerAdvantage_ = 0;
  bool peerPaused_ = false;
  bool peerLeaving_ = false;
  bool peerDesynced_ = false;
  bool heardPeerClock_ = false;
  uint32_t peerSentAt_ = 0;
  int64_t peerSentAtHeardAt_ = 0;
  uint32_t peerEndBefore_ = 0;
  int64_t peerOverFrame_ = -1;
  bool peerHeardNothing_ = false;
  bool refused_ = false;

  // This game.
  bool paused_ = false;
  bool desynced_ = false;
  bool leaving_ = false;
  uint32_t myEndBefore_ = 0;
  uint32_t endBefore_ = 0;  // the earliest end asked or told, by either game
  bool over_ = false;
  bool heardNothing_ = false;

  // Sending.
  int64_t lastSent_ = -1000000;
  int64_t ackSent_ = -1;
  uint32_t endSent_ = 0;
  bool overSent_ = false;

  LinkStats stats_;
};

}  // namespace korvane
