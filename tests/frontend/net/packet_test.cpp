// The packet reader takes back every packet the writer writes, and drops anything cut short, too
// long, of another version or with a value out of its range, without reading past what arrived; a
// broken answer to a Join still names the attempt it answers.
#include "frontend/net/packet.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvane {
namespace {

InputPacket FullInput() {
  InputPacket input;
  input.matchId = 0xDEADBEEF;
  input.flags = InputPacket::kAllFlags;
  input.firstFrame = kMaxFrame - (kMaxKeysPerPacket - 1);
  input.keyCount = kMaxKeysPerPacket;
  for (size_t i = 0; i < input.keys.size(); ++i) input.keys[i] = static_cast<HeldKeys>(i);
  input.ack = kMaxFrame;
  input.checkFrame = 12;
  input.checksum = 0xFFFFFFFF;
  input.endBefore = 300;
  input.sentAt = 0x80000001;
  input.echo = 7;
  input.echoAge = 0xFFFF;
  input.advantage = -32768;
  return input;
}

std::vector<Packet> EveryKind() {
  WelcomePacket scoreGame;
  scoreGame.nonce = 1;
  scoreGame.matchId = 2;
  scoreGame.echo = 3;
  scoreGame.gameVersion = "1.1";
  scoreGame.settings = {600, -1, 3, 9, 0xFFFFFFFFFFFFFFFF};
  WelcomePacket loopGame = scoreGame;
  loopGame.settings = {-1, 12000, 0, 1, 0};
  InputPacket keyless;
  keyless.matchId = 5;
  return {JoinPacket{0xFFFFFFFF, 0, "0123456789abcdef", kMaxMatchCode},
          scoreGame,
          loopGame,
          RefusePacket{9, RefuseReason::OtherGameVersion, "2.0"},
          RefusePacket{9, RefuseReason::Busy, "1.1"},
          RefusePacket{9, RefuseReason::WrongCode, "1.1"},
          keyless,
          FullInput()};
}

TEST(Packet, ReadsBackWhatWasWritten) {
  for (const Packet& packet : EveryKind()) {
    const std::vector<uint8_t> bytes = EncodePacket(packet);
    ASSERT_LE(bytes.size(), kMaxPacketBytes);
    const PacketRead read = ReadPacket(bytes);
    ASSERT_EQ(read.status, PacketStatus::Ok) << "kind " << packet.index();
    EXPECT_EQ(read.version, kNetVersion);
    EXPECT_EQ(*read.packet, packet) << "kind " << packet.index();
  }
}

// Every packet cut short, or with a byte too many, is dropped. The reader gets a buffer of exactly
// the bytes that arrived, so the sanitizers see any read past it.
TEST(Packet, DropsEveryPacketCutShortOrTooLong) {
  for (const Packet& packet : EveryKind()) {
    const std::vector<uint8_t> whole = EncodePacket(packet);
    for (size_t length = 0; length < whole.size(); ++length) {
      const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
      const PacketStatus expected =
          length < kNetMagic.size() ? PacketStatus::NotOurs : PacketStatus::Malformed;
      EXPECT_EQ(ReadPacket(cut).status, expected) << "kind " << packet.index() << ", " << length;
    }
    std::vector<uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_EQ(ReadPacket(longer).status, PacketStatus::Malformed) << "kind " << packet.index();
  }
}

TEST(Packet, NamesAnotherVersionAndDropsIt) {
  for (const uint8_t version :
       {uint8_t{0}, uint8_t{kNetVersion - 1}, uint8_t{kNetVersion + 1}, uint8_t{255}}) {
    std::vector<uint8_t> bytes = EncodePacket(FullInput());
    bytes[4] = version;
    bytes.resize(kMaxPacketBytes + 100);  // a later version may send longer packets
    const PacketRead read = ReadPacket(bytes);
    EXPECT_EQ(read.status, PacketStatus::OtherVersion);
    EXPECT_EQ(read.version, version);
    EXPECT_FALSE(read.packet);
  }
}

TEST(Packet, DropsWhatIsNotOurs) {
  const std::string text = "GET / HTTP/1.1\r\n\r\n";
  EXPECT_EQ(ReadPacket({reinterpret_cast<const uint8_t*>(text.data()), text.size()}).status,
            PacketStatus::NotOurs);
  EXPECT_EQ(ReadPacket(std::vector<uint8_t>{'K', 'V', 'N'}).status, PacketStatus::NotOurs);
}

// A packet of the right length whose one field is out of its range is dropped.
TEST(Packet, DropsValuesOutOfRange) {
  const auto welcome = [](const std::function<void(WelcomePacket&)>& change) {
    WelcomePacket packet;
    packet.matchId = 1;
    packet.gameVersion = "1.1";
    change(packet);
    return EncodePacket(packet);
  };
  const auto input = [](const std::function<void(InputPacket&)>& change) {
    InputPacket packet;
    packet.matchId = 1;
    change(packet);
    return EncodePacket(packet);
  };
  const auto patched = [](Packet packet, size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = EncodePacket(packet);
    bytes.at(at) = value;
    return bytes;
  };
  const JoinPacket join{1, 2, "1.1", 0};
  const size_t versionLengthAt = 6 + 4 + 4;  // after the header, the nonce and sentAt
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"unknown kind", patched(join, 5, 9)},
      {"empty game version", patched(join, versionLengthAt, 0)},
      {"game version too long", patched(join, versionLengthAt, kMaxGameVersionLength + 1)},
      {"space in the game version", patched(join, versionLengthAt + 1, ' ')},
      {"control character in the game version", patched(join, versionLengthAt + 2, '\n')},
      {"match 0", welcome([](auto& p) { p.matchId = 0; })},
      {"both limits", welcome([](auto& p) { p.settings.loops = 10; })},
      {"no limit", welcome([](auto& p) { p.settings.scoreLimit = -1; })},
      {"score limit 601", welcome([](auto& p) { p.settings.scoreLimit = 601; })},
      {"score limit 0", welcome([](auto& p) { p.settings.scoreLimit = 0; })},
      {"loops 12001", welcome([](auto& p) {
         p.settings = {-1, 12001, 0, 5, 0};
       })},
      {"progressive 4", welcome([](auto& p) { p.settings.progressiveStep = 4; })},
      {"speed 0", welcome([](auto& p) { p.settings.speed = 0; })},
      {"speed 10", welcome([](auto& p) { p.settings.speed = 10; })},
      {"code past six digits", EncodePacket(JoinPacket{1, 2, "1.1", kMaxMatchCode + 1})},
      {"refused for no reason", patched(RefusePacket{1, RefuseReason::Busy, "1.1"}, 10, 0)},
      {"refused for an unknown reason", patched(RefusePacket{1, RefuseReason::Busy, "1.1"}, 10, 4)},
      {"input of match 0", input([](auto& p) { p.matchId = 0; })},
      {"unknown flag", input([](auto& p) { p.flags = 32; })},
      {"over with no end", input([](auto& p) { p.flags = InputPacket::kOver; })},
      {"heard nothing but not over", input([](auto& p) {
         p.flags = InputPacket::kHeardNothing;
         p.endBefore = 5;
       })},
      {"frame 0", input([](auto& p) { p.firstFrame = 0; })},
      {"frames past 2^31", input([](auto& p) {
         p.firstFrame = kMaxFrame;
         p.keyCount = 2;
       })},
      {"ack past 2^31", input([](auto& p) { p.ack = kMaxFrame + 1; })},
      {"end past 2^31", input([](auto& p) { p.endBefore = kMaxFrame + 1; })},
      {"checksum of no frame", input([](auto& p) { p.checksum = 1; })},
  };
  for (const auto& bad : cases) {
    EXPECT_EQ(ReadPacket(bad.bytes).status, PacketStatus::Malformed) << bad.what;
  }
}

// The count of keys is checked against what a packet may hold, not only by the width of its field:
// a count past it is dropped even when that many keys follow.
TEST(Packet, DropsMoreKeysThanAPacketHolds) {
  InputPacket input;
  input.matchId = 1;
  input.keyCount = kMaxKeysPerPacket;
  std::vector<uint8_t> bytes = EncodePacket(input);
  const size_t countAt = 6 + 4 + 1 + 4;  // after the header, the match, the flags, the frame
  bytes[countAt] = static_cast<uint8_t>((kMaxKeysPerPacket + 1) >> 8);
  bytes[countAt + 1] = static_cast<uint8_t>(kMaxKeysPerPacket + 1);
  bytes.insert(bytes.begin() + static_cast<long>(countAt + 2), 0);
  ASSERT_LE(bytes.size(), kMaxPacketBytes);
  EXPECT_EQ(ReadPacket(bytes).status, PacketStatus::Malformed);
  bytes[countAt + 1] = static_cast<uint8_t>(kMaxKeysPerPacket);  // the same, one key fewer
  bytes.erase(bytes.begin() + static_cast<long>(countAt + 2));
  EXPECT_EQ(ReadPacket(bytes).status, PacketStatus::Ok);
}

// A Welcome or Refuse that cannot be read whole still names the attempt it answers, so that the
// guest can say at once that the host answered in a way it cannot read; a whole packet names none.
TEST(Packet, ABrokenAnswerNamesTheAttempt) {
  WelcomePacket welcome;
  welcome.nonce = 0xABCD;
  welcome.matchId = 1;
  welcome.gameVersion = "1.1";
  welcome.settings.speed = 12;
  const PacketRead badSettings = ReadPacket(EncodePacket(welcome));
  EXPECT_EQ(badSettings.status, PacketStatus::Malformed);
  EXPECT_EQ(badSettings.answerTo, 0xABCDu);
  std::vector<uint8_t> refuse = EncodePacket(RefusePacket{0x1234, RefuseReason::Busy, "1.1"});
  refuse[10] = 9;  // no such reason
  EXPECT_EQ(ReadPacket(refuse).answerTo, 0x1234u);
  refuse.resize(8);  // cut inside the nonce
  EXPECT_EQ(ReadPacket(refuse).answerTo, std::nullopt);
  welcome.settings.speed = 5;
  EXPECT_EQ(ReadPacket(EncodePacket(welcome)).answerTo, std::nullopt);
  EXPECT_EQ(ReadPacket(EncodePacket(JoinPacket{7, 0, "1.1", 3})).answerTo, std::nullopt);
}

}  // namespace
}  // namespace korvane
