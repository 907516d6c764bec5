// Starting a network match: the guest joins with the host's settings; a lost Welcome is answered
// again; a game of another version, a busy host and a silent address end the attempt with a reason.
#include "frontend/net/net_lobby.h"

#include <gtest/gtest.h>

#include "frontend/net/net_texts.h"
#include "tests/frontend/net/net_pair.h"

namespace korvane {
namespace {

using testing::MemoryLink;
using testing::MemoryNetwork;

constexpr MatchSettings kSettings{-1, 300, 2, 7, 123456789};

struct Lobby {
  explicit Lobby(uint32_t delayMs = 0) : network(clock) {
    network.SetPath("host", "guest", {delayMs, 0});
    network.SetPath("guest", "host", {delayMs, 0});
  }

  // Polls both ends every 10 ms until the guest has joined or failed, or `ms` have passed.
  GuestJoin::State Run(GuestJoin& join, uint32_t ms = 20000) {
    GuestJoin::State state = GuestJoin::State::Asking;
    for (const uint32_t end = clock.now + ms; clock.now <= end; clock.now += 10) {
      if (match) {
        match->Pass(hostState);
      } else if (lobby.Poll()) {
        match = std::make_unique<NetworkMatch>(
            lobby.MatchStart(), NetMatchServices{hostLink, clock, keys, effects, view, requests});
        match->Start(hostState);
      }
      state = join.Poll();
      if (state != GuestJoin::State::Asking) break;
    }
    return state;
  }

  testing::FakeClock clock;
  MemoryNetwork network;
  MemoryLink hostLink{network, "host"};
  MemoryLink guestLink{network, "guest", "host"};
  HostLobby lobby{hostLink, kSettings, 42};
  testing::HeldKeys keys;
  testing::LoggedEffects effects;
  testing::NetView view{NetSide::Host, 300};
  MatchState hostState;
  PlayerRequests requests;
  std::unique_ptr<NetworkMatch> match;
};

TEST(NetLobby, GuestJoinsWithTheHostsSettings) {
  Lobby lobby(30);
  GuestJoin join(lobby.guestLink, lobby.clock, 7);
  ASSERT_EQ(lobby.Run(join), GuestJoin::State::Joined);
  EXPECT_EQ(lobby.lobby.Guest(), "guest");
  const NetMatchStart& start = join.MatchStart();
  EXPECT_EQ(start.side, NetSide::Guest);
  EXPECT_EQ(start.matchId, 42u);
  EXPECT_EQ(start.settings, kSettings);
  EXPECT_NEAR(start.roundTripMs, 60, 10);
  EXPECT_EQ(lobby.lobby.MatchStart().side, NetSide::Host);
  EXPECT_TRUE(lobby.lobby.TakeNotices().empty());
}

TEST(NetLobby, ALostWelcomeIsSentAgain) {
  Lobby lobby;
  int welcomes = 0;
  lobby.network.SetHook([&](std::vector<uint8_t>& bytes, const std::string& from,
                            const std::string&) {
    const PacketRead read = ReadPacket(bytes);
    if (from != "host" || !read.packet || !std::holds_alternative<WelcomePacket>(*read.packet)) {
      return true;
    }
    return ++welcomes > 1;
  });
  GuestJoin join(lobby.guestLink, lobby.clock, 7);
  ASSERT_EQ(lobby.Run(join), GuestJoin::State::Joined);
  EXPECT_EQ(welcomes, 2);
  EXPECT_EQ(join.MatchStart().matchId, 42u);
  EXPECT_GE(lobby.clock.now, GuestJoin::kAskEveryMs);
}

TEST(NetLobby, AnotherGameVersionIsRefused) {
  Lobby lobby;
  GuestJoin join(lobby.guestLink, lobby.clock, 7, "0.9");
  ASSERT_EQ(lobby.Run(join), GuestJoin::State::Failed);
  EXPECT_EQ(join.Failure(), JoinFailure::OtherGameVersion);
  EXPECT_EQ(join.HostVersion(), kGameVersion);
  EXPECT_FALSE(lobby.lobby.Joined());
  const std::string text = JoinFailureText(join.Failure(), "example.net", join.HostVersion());
  EXPECT_NE(text.find("Korvane " + std::string(kGameVersion)), std::string::npos) << text;
  const std::vector<std::string> notices = lobby.lobby.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("Korvane 0.9 tried to join from guest"), std::string::npos);
}

// Games of two network versions cannot read each other's packets: the host answers with its
// version alone, the guest names it at once, and the host's player is told.
TEST(NetLobby, GamesOfTwoNetworkVersionsNameThem) {
  Lobby lobby;
  constexpr uint8_t kOther = kNetVersion + 1;
  // The guest speaks the other version: its packets name it, and it reads the host's version as
  // the other (both are this game's code).
  lobby.network.SetHook([](std::vector<uint8_t>& bytes, const std::string&, const std::string&) {
    if (bytes.size() > 4) bytes[4] = bytes[4] == kNetVersion ? kOther : kNetVersion;
    return true;
  });
  GuestJoin join(lobby.guestLink, lobby.clock, 7);
  ASSERT_EQ(lobby.Run(join), GuestJoin::State::Failed);
  EXPECT_EQ(join.Failure(), JoinFailure::OtherNetVersion);
  EXPECT_EQ(join.HostVersion(), std::to_string(kOther));
  EXPECT_LT(lobby.clock.now, 100u);
  EXPECT_FALSE(lobby.lobby.Joined());
  const std::vector<std::string> notices = lobby.lobby.TakeNotices();
  ASSERT_FALSE(notices.empty());
  EXPECT_NE(notices[0].find("network version " + std::to_string(kOther)), std::string::npos);
}

// The answer that names a version is not itself answered: two games never answer each other for
// ever.
TEST(NetLobby, AVersionAloneIsNotAnswered) {
  std::vector<uint8_t> alone = VersionOnlyPacket();
  EXPECT_FALSE(WorthAVersionAnswer(alone));
  alone[4] = kNetVersion + 1;
  EXPECT_EQ(ReadPacket(alone).status, PacketStatus::OtherVersion);
  EXPECT_TRUE(WorthAVersionAnswer(EncodePacket(JoinPacket{1, 2, "1"})));
}

TEST(NetLobby, GivesUpOnASilentAddressAfterTenSeconds) {
  testing::FakeClock clock;
  MemoryNetwork network(clock);
  MemoryLink link(network, "guest", "nobody");
  GuestJoin join(link, clock, 7);
  for (; clock.now < GuestJoin::kGiveUpMs; clock.now += 10) {
    ASSERT_EQ(join.Poll(), GuestJoin::State::Asking) << clock.now;
  }
  EXPECT_EQ(join.Poll(), GuestJoin::State::Failed);
  EXPECT_EQ(join.Failure(), JoinFailure::NoAnswer);
}

// A game asking again with another attempt while the host plays (it started anew) hears that the
// host is busy.
TEST(NetLobby, AHostInAMatchIsBusy) {
  Lobby lobby;
  GuestJoin first(lobby.guestLink, lobby.clock, 7);
  ASSERT_EQ(lobby.Run(first), GuestJoin::State::Joined);
  GuestJoin again(lobby.guestLink, lobby.clock, 8);
  ASSERT_EQ(lobby.Run(again), GuestJoin::State::Failed);
  EXPECT_EQ(again.Failure(), JoinFailure::Busy);
}

}  // namespace
}  // namespace korvane
