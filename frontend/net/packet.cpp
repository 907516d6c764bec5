// The packets of a network match: writing them and reading them back with every length checked.
#include "frontend/net/packet.h"

#include <algorithm>

#include "frontend/options/option_table.h"

namespace korvane {

namespace {

// The byte that follows the magic and the version. A value outside these four matches no case in
// ReadPacket's switch, so the packet stays empty and is read as malformed.
enum class Kind : uint8_t { Join = 1, Welcome = 2, Refuse = 3, Input = 4 };

// Writes numbers big-endian by splitting each into two halves, high half first. U16(0x1234)
// appends 0x12 then 0x34, and U32 and U64 repeat this down to single bytes.
class ByteWriter {
 public:
  void U8(uint8_t value) { bytes_.push_back(value); }
  void U16(uint16_t value) {
    U8(static_cast<uint8_t>(value >> 8));
    U8(static_cast<uint8_t>(value));
  }
  void U32(uint32_t value) {
    U16(static_cast<uint16_t>(value >> 16));
    U16(static_cast<uint16_t>(value));
  }
  void U64(uint64_t value) {
    U32(static_cast<uint32_t>(value >> 32));
    U32(static_cast<uint32_t>(value));
  }
  void I16(int16_t value) { U16(static_cast<uint16_t>(value)); }
  // A longer text is cut to kMaxGameVersionLength, so its length fits the one length byte and the
  // reader's limit.
  void Text(const std::string& text) {
    const size_t length = std::min(text.size(), kMaxGameVersionLength);
    U8(static_cast<uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
  }
  void Bytes(std::span<const uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads fields in order; once a read would pass the end, every later read fails too.
class ByteReader {
 public:
  // Keeps only a view of the datagram, so the bytes must outlive the reader.
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool U8(uint8_t& value) {
    if (!Has(1)) return false;
    value = bytes_[at_++];
    return true;
  }
  bool U16(uint16_t& value) {
    uint8_t high = 0;
    uint8_t low = 0;
    if (!U8(high) || !U8(low)) return false;
    // The bytes are promoted to int before the shift: 0x12 and 0x34 give 0x1234.
    value = static_cast<uint16_t>(high << 8 | low);
    return true;
  }
  bool U32(uint32_t& value) {
    uint16_t high = 0;
    uint16_t low = 0;
    if (!U16(high) || !U16(low)) return false;
    value = static_cast<uint32_t>(high) << 16 | low;
    return true;
  }
  bool U64(uint64_t& value) {
    uint32_t high = 0;
    uint32_t low = 0;
    if (!U32(high) || !U32(low)) return false;
    value = static_cast<uint64_t>(high) << 32 | low;
    return true;
  }
  bool I16(int16_t& value) {
    uint16_t raw = 0;
    if (!U16(raw)) return false;
    // The two's complement value comes back, so a written -1 travels as 0xFFFF and is read as -1
    // again.
    value = static_cast<int16_t>(raw);
    return true;
  }
  // A game version: 1 to kMaxGameVersionLength printable characters, no spaces.
  bool GameVersion(std::string& text) {
    uint8_t length = 0;
    // The length is checked against both its bounds and the bytes left before subspan is taken, so
    // the subspan never reaches past the end.
    if (!U8(length) || length == 0 || length > kMaxGameVersionLength || !Has(length)) return false;
    const auto letters = bytes_.subspan(at_, length);
    // Only 0x21 to 0x7E pass, which leaves out the space, control bytes and anything above ASCII.
    if (!std::all_of(letters.begin(), letters.end(),
                     [](uint8_t c) { return c > 0x20 && c < 0x7F; })) {
      return false;
    }
    text.assign(letters.begin(), letters.end());
    at_ += length;
    return true;
  }
  bool Bytes(std::span<uint8_t> out) {
    if (!Has(out.size())) return false;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), out.size(), out.begin());
    at_ += out.size();
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  // Written as a subtraction rather than at_ + count so a huge count cannot wrap. at_ never passes
  // the size, so the subtraction cannot wrap either.
  bool Has(size_t count) const { return count <= bytes_.size() - at_; }

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

template <typename Field>
bool InRange(const Field& field, int value) {
  return value >= field.minimum && value <= field.maximum;
}

// A score game needs loops at -1 and a score limit within its panel field's bounds; a loop game
// needs the reverse. The defaults (score limit 150, loops -1) pass as a score game when 150 is
// within ScoreLimit's bounds.
bool ValidSettings(const MatchSettings& settings) {
  const bool scoreGame =
      settings.loops == -1 && InRange(FieldOf(PanelSettingId::ScoreLimit), settings.scoreLimit);
  const bool loopGame =
      settings.scoreLimit == -1 && InRange(FieldOf(PanelSettingId::LoopLimit), settings.loops);
  return (scoreGame || loopGame) &&
         InRange(FieldOf(PanelSettingId::ProgressiveStep), settings.progressiveStep) &&
         InRange(FieldOf(OptionId::Speed), settings.speed);
}

void Write(ByteWriter& out, const JoinPacket& join) {
  out.U8(static_cast<uint8_t>(Kind::Join));
  out.U32(join.nonce);
  out.U32(join.sentAt);
  out.Text(join.gameVersion);
  out.U32(join.code);
}

void Write(ByteWriter& out, const WelcomePacket& welcome) {
  out.U8(static_cast<uint8_t>(Kind::Welcome));
  out.U32(welcome.nonce);
  out.U32(welcome.matchId);
  out.U32(welcome.echo);
  out.Text(welcome.gameVersion);
  out.I16(welcome.settings.scoreLimit);
  out.I16(welcome.settings.loops);
  // The step and the speed take one unsigned byte each, so the reader gets back 0 to 255 and
  // checks them against their fields.
  out.U8(static_cast<uint8_t>(welcome.settings.progressiveStep));
  out.U8(static_cast<uint8_t>(welcome.settings.speed));
  out.U64(welcome.settings.seed);
}

void Write(ByteWriter& out, const RefusePacket& refuse) {
  out.U8(static_cast<uint8_t>(Kind::Refuse));
  out.U32(refuse.nonce);
  out.U8(static_cast<uint8_t>(refuse.reason));
  out.Text(refuse.gameVersion);
}

// The key bytes are copied straight into a std::span<const uint8_t>, so each frame's keys take one
// byte. The whole packet is 45 + keyCount bytes: 5 for the magic and version, 12 before the keys
// and 28 after. At 300 keys that gives 345, under kMaxPacketBytes.
void Write(ByteWriter& out, const InputPacket& input) {
  out.U8(static_cast<uint8_t>(Kind::Input));
  out.U32(input.matchId);
  out.U8(input.flags);
  out.U32(input.firstFrame);
  out.U16(input.keyCount);
  out.Bytes(input.Keys());
  out.U32(input.ack);
  out.U32(input.checkFrame);
  out.U32(input.checksum);
  out.U32(input.endBefore);
  out.U32(input.sentAt);
  out.U32(input.echo);
  out.U16(input.echoAge);
  out.I16(input.advantage);
}

std::optional<Packet> ReadJoin(ByteReader& in) {
  JoinPacket join;
  if (!in.U32(join.nonce) || !in.U32(join.sentAt) || !in.GameVersion(join.gameVersion) ||
      !in.U32(join.code) || join.code > kMaxMatchCode) {
    return {};
  }
  return join;
}

// An answer to a Join names the attempt first; `answerTo` keeps it even when the rest is
// unreadable.
std::optional<Packet> ReadWelcome(ByteReader& in, std::optional<uint32_t>& answerTo) {
  WelcomePacket welcome;
  uint8_t progressive = 0;
  uint8_t speed = 0;
  if (!in.U32(welcome.nonce)) return {};
  answerTo = welcome.nonce;
  if (!in.U32(welcome.matchId) || !in.U32(welcome.echo) || !in.GameVersion(welcome.gameVersion) ||
      !in.I16(welcome.settings.scoreLimit) || !in.I16(welcome.settings.loops) ||
      !in.U8(progressive) || !in.U8(speed) || !in.U64(welcome.settings.seed)) {
    return {};
  }
  welcome.settings.progressiveStep = progressive;
  welcome.settings.speed = speed;
  // A match id of 0 is refused because input packets of the match must carry a nonzero id.
  if (welcome.matchId == 0 || !ValidSettings(welcome.settings)) return {};
  return welcome;
}

std::optional<Packet> ReadRefuse(ByteReader& in, std::optional<uint32_t>& answerTo) {
  RefusePacket refuse;
  uint8_t reason = 0;
  if (!in.U32(refuse.nonce)) return {};
  answerTo = refuse.nonce;
  if (!in.U8(reason) || !in.GameVersion(refuse.gameVersion)) return {};
  // Only the three known reasons (1 to 3) are taken; 0 or 4 and above make the packet malformed.
  if (reason < static_cast<uint8_t>(RefuseReason::OtherGameVersion) ||
      reason > static_cast<uint8_t>(RefuseReason::WrongCode)) {
    return {};
  }
  refuse.reason = static_cast<RefuseReason>(reason);
  return refuse;
}

std::optional<Packet> ReadInput(ByteReader& in) {
  InputPacket input;
  if (!in.U32(input.matchId) || !in.U8(input.flags) || !in.U32(input.firstFrame) ||
      !in.U16(input.keyCount) || input.keyCount > kMaxKeysPerPacket ||
      !in.Bytes({input.keys.data(), input.keyCount}) || !in.U32(input.ack) ||
      !in.U32(input.checkFrame) || !in.U32(input.checksum) || !in.U32(input.endBefore) ||
      !in.U32(input.sentAt) || !in.U32(input.echo) || !in.U16(input.echoAge) ||
      !in.I16(input.advantage)) {
    return {};
  }
  // The sum is taken in 64 bits so it cannot wrap in 32. With firstFrame 0x7FFFFFFF, a keyCount of
  // 1 fits (last frame 0x7FFFFFFF) but 2 does not. A keyCount of 0 passes whenever firstFrame is
  // at least 1.
  const bool framesFit = input.firstFrame >= 1 &&
                         uint64_t{input.firstFrame} + input.keyCount <= uint64_t{kMaxFrame} + 1;
  // Unknown flag bits are refused. A checksum must be 0 when no checkFrame is named, kOver needs a
  // nonzero endBefore, and kHeardNothing is allowed only together with kOver.
  const bool inRange =
      input.matchId != 0 && (input.flags & ~InputPacket::kAllFlags) == 0 &&
      input.ack <= kMaxFrame && input.checkFrame <= kMaxFrame && input.endBefore <= kMaxFrame &&
      (input.checkFrame != 0 || input.checksum == 0) &&
      (!(input.flags & InputPacket::kOver) || input.endBefore != 0) &&
      (!(input.flags & InputPacket::kHeardNothing) || (input.flags & InputPacket::kOver));
  if (!framesFit || !inRange) return {};
  return input;
}

}  // namespace

std::vector<uint8_t> EncodePacket(const Packet& packet) {
  ByteWriter out;
  out.Bytes(kNetMagic);
  out.U8(kNetVersion);
  // std::visit picks the Write overload that matches the alternative the variant holds.
  std::visit([&out](const auto& body) { Write(out, body); }, packet);
  return out.Take();
}

std::vector<uint8_t> VersionOnlyPacket() {
  std::vector<uint8_t> bytes(kNetMagic.begin(), kNetMagic.end());
  bytes.push_back(kNetVersion);
  return bytes;
}

bool WorthAVersionAnswer(std::span<const uint8_t> bytes) {
  return bytes.size() > kNetMagic.size() + 1;
}

// The status stays NotOurs until the magic matches, then defaults to Malformed. A different
// version is reported as OtherVersion before the size limit is applied, so another version's
// packet of any length is still seen as another version.
PacketRead ReadPacket(std::span<const uint8_t> bytes) {
  PacketRead read;
  if (bytes.size() < kNetMagic.size() ||
      !std::equal(kNetMagic.begin(), kNetMagic.end(), bytes.begin())) {
    return read;
  }
  ByteReader in(bytes.subspan(kNetMagic.size()));
  read.status = PacketStatus::Malformed;
  if (!in.U8(read.version)) return read;
  if (read.version != kNetVersion) {
    read.status = PacketStatus::OtherVersion;
    return read;
  }
  // The limit counts the whole datagram, magic and version included.
  if (bytes.size() > kMaxPacketBytes) return read;
  uint8_t kind = 0;
  if (!in.U8(kind)) return read;
  std::optional<Packet> packet;
  switch (static_cast<Kind>(kind)) {
    case Kind::Join:
      packet = ReadJoin(in);
      break;
    case Kind::Welcome:
      packet = ReadWelcome(in, read.answerTo);
      break;
    case Kind::Refuse:
      packet = ReadRefuse(in, read.answerTo);
      break;
    case Kind::Input:
      packet = ReadInput(in);
      break;
  }
  // Bytes left over after the last field make the packet malformed, even when every field read
  // well.
  if (!packet || !in.AtEnd()) return read;
  read.status = PacketStatus::Ok;
  // answerTo matters only for a malformed answer, so a packet read whole carries none.
  read.answerTo.reset();
  read.packet = std::move(packet);
  return read;
}

}  // namespace korvane
