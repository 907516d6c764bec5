// The packets two games exchange for a network match, and their one reader and one writer.
//
// Every packet starts with the magic "KVNP", the network version and its kind; numbers are
// big-endian. The reader checks every length against what arrived and every value against its
// range, and takes a packet only when it ends exactly where its last field does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/services.h"

namespace korvane {

// The version of the packets below. A game drops every packet of another version. Version 2 added
// the match code to Join, the "wrong code" refusal, the end flags of Input and its two-byte key
// count.
inline constexpr uint8_t kNetVersion = 2;
inline constexpr std::array<uint8_t, 4> kNetMagic{'K', 'V', 'N', 'P'};
// No packet of this version is longer.
inline constexpr size_t kMaxPacketBytes = 400;
// Keys of this many frames at most travel in one packet: a second of frames at the fastest speed.
inline constexpr size_t kMaxKeysPerPacket = 300;
// A game version ("1.1") is 1 to this many printable characters without spaces.
inline constexpr size_t kMaxGameVersionLength = 16;
// Frame numbers stay below 2^31.
inline constexpr uint32_t kMaxFrame = 0x7FFFFFFF;
// Datagrams a game reads in one pass at most, so that a flood cannot hold the window.
inline constexpr size_t kMaxDatagramsPerPass = 256;
// A match code is six digits: 0 to 999999.
inline constexpr uint32_t kMaxMatchCode = 999999;

// The rules of a network match, as the host chose them: a score game or a loop game (the other
// limit is -1), the progressive step, the game speed (the pace of both games) and the seed of the
// match's random generator.
struct MatchSettings {
  int16_t scoreLimit = 150;
  int16_t loops = -1;
  int16_t progressiveStep = 0;
  int16_t speed = 5;
  uint64_t seed = 0;

  friend bool operator==(const MatchSettings&, const MatchSettings&) = default;
};

// The guest asks to join. `nonce` names this attempt; `sentAt` comes back in the answer, which
// measures the round trip; `code` is the match code the host's player was shown.
struct JoinPacket {
  uint32_t nonce = 0;
  uint32_t sentAt = 0;
  std::string gameVersion;
  uint32_t code = 0;

  friend bool operator==(const JoinPacket&, const JoinPacket&) = default;
};

// The host takes the guest: the match's number and its settings.
struct WelcomePacket {
  uint32_t nonce = 0;    // the guest's, from its Join
  uint32_t matchId = 0;  // never 0; every input packet of the match carries it
  uint32_t echo = 0;     // the Join's sentAt
  std::string gameVersion;
  MatchSettings settings;

  friend bool operator==(const WelcomePacket&, const WelcomePacket&) = default;
};

enum class RefuseReason : uint8_t {
  OtherGameVersion = 1,  // the games would not play the same match
  Busy = 2,              // the host plays with someone else
  WrongCode = 3,         // the Join did not carry the host's match code
};

struct RefusePacket {
  uint32_t nonce = 0;
  RefuseReason reason = RefuseReason::Busy;
  std::string gameVersion;  // the host's

  friend bool operator==(const RefusePacket&, const RefusePacket&) = default;
};

// What a game says during a match, every frame it plays and now and then while it waits.
struct InputPacket {
  static constexpr uint8_t kPaused = 1;    // the sender's player paused the match
  static constexpr uint8_t kDesynced = 2;  // the sender found that the games no longer agree
  static constexpr uint8_t kLeaving = 4;   // the sender's game is closing
  // The sender's match is over: endBefore - 1 is the last frame it played. With kHeardNothing, it
  // ended there because it heard nothing from the receiver for the silence limit.
  static constexpr uint8_t kOver = 8;
  static constexpr uint8_t kHeardNothing = 16;
  static constexpr uint8_t kAllFlags = kPaused | kDesynced | kLeaving | kOver | kHeardNothing;

  uint32_t matchId = 0;
  uint8_t flags = 0;
  // The sender's keys, in court terms, of frames firstFrame, firstFrame + 1, ...: every frame the
  // receiver has not acknowledged yet, so that a lost packet costs nothing.
  uint32_t firstFrame = 1;
  uint16_t keyCount = 0;  // at most kMaxKeysPerPacket
  std::array<HeldKeys, kMaxKeysPerPacket> keys{};
  // The receiver's keys the sender holds: every frame up to this one.
  uint32_t ack = 0;
  // The checksum of the sender's match state after frame checkFrame, one both games have played
  // with both players' real keys (0: none yet).
  uint32_t checkFrame = 0;
  uint32_t checksum = 0;
  // The match is to end before this frame, as the sender knows it: its player stopped or is
  // leaving, or the other game asked for it (0: no end asked for).
  uint32_t endBefore = 0;
  // Round trip: the sender's clock now, the last sentAt it heard from the receiver and how long
  // ago it heard it (milliseconds).
  uint32_t sentAt = 0;
  uint32_t echo = 0;
  uint16_t echoAge = 0;
  // How many frames the sender thinks it is ahead of the receiver, in tenths of a frame.
  int16_t advantage = 0;

  std::span<const HeldKeys> Keys() const { return {keys.data(), keyCount}; }
  uint32_t LastFrame() const { return firstFrame + keyCount - 1; }

  friend bool operator==(const InputPacket&, const InputPacket&) = default;
};

using Packet = std::variant<JoinPacket, WelcomePacket, RefusePacket, InputPacket>;

std::vector<uint8_t> EncodePacket(const Packet& packet);

enum class PacketStatus {
  Ok,
  NotOurs,       // no magic: not a Korvane packet at all
  OtherVersion,  // a Korvane packet of another network version
  Malformed,     // ours, but cut short, too long, or a value out of its range
};

struct PacketRead {
  PacketStatus status = PacketStatus::NotOurs;
  uint8_t version = 0;  // the version it names, once the magic was there
  std::optional<Packet> packet;
  // A malformed Welcome or Refuse whose nonce could be read: the attempt it answers.
  std::optional<uint32_t> answerTo;
};

// Reads one datagram; never reads past its end.
PacketRead ReadPacket(std::span<const uint8_t> bytes);

// The answer to a packet of another version: the magic and this game's version with nothing
// after, which a game of any version reads as a packet of another version. Only packets longer
// than it are answered, so two games of different versions never answer each other for ever.
std::vector<uint8_t> VersionOnlyPacket();
bool WorthAVersionAnswer(std::span<const uint8_t> bytes);

}  // namespace korvane
