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
constexpr uint32_t kCode = 42917;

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
  HostLobby lobby{hostLink, clock, kSettings, 42, kCode};
  testing::HeldKeys keys;
  testing::LoggedEffects effects;
  testing::NetView view{NetSide::Host, 300};
  MatchState hostState;
  PlayerRequests requests;
  std::unique_ptr<NetworkMatch> match;
};

TEST(NetLobby, GuestJoinsWithTheHostsSettings) {
  Lobby lobby(30);
  GuestJoin join(lobby.guestLink, lobby.clock, 7, kCode);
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
  GuestJoin join(lobby.guestLink, lobby.clock, 7, kCode);
  ASSERT_EQ(lobby.Run(join), GuestJoin::State::Joined);
  EXPECT_EQ(welcomes, 2);
  EXPECT_EQ(join.MatchStart().matchId, 42u);
  EXPECT_GE(lobby.clock.now, GuestJoin::kAskEveryMs);
}

TEST(NetLobby, AnotherGameVersionIsRefused) {
  Lobby lobby;
  GuestJoin join(lobby.guestLink, lobby.clock, 7, kCode, "0.9");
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
  GuestJoin join(lobby.guestLink, lobby.clock, 7, kCode);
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
  EXPECT_TRUE(WorthAVersionAnswer(EncodePacket(JoinPacket{1, 2, "1", 0})));
}

TEST(NetLobby, GivesUpOnASilentAddressAfterTenSeconds) {
  testing::FakeClock clock;
  MemoryNetwork network(clock);
  MemoryLink link(network, "guest", "nobody");
  GuestJoin join(link, clock, 7, kCode);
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
  GuestJoin first(lobby.guestLink, lobby.clock, 7, kCode);
  ASSERT_EQ(lobby.Run(first), GuestJoin::State::Joined);
  GuestJoin again(lobby.guestLink, lobby.clock, 8, kCode);
  ASSERT_EQ(lobby.Run(again), GuestJoin::State::Failed);
  EXPECT_EQ(again.Failure(), JoinFailure::Busy);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

using testing::MemoryLink;
using testing::MemoryNetwork;

// Only a Join that carries the host's code is taken; another code hears "wrong code" at once, and
// the host's player is told.
TEST(NetLobbyCode, OnlyTheGuestWithTheCodeJoins) {
  Lobby lobby;
  MemoryLink strangerLink{lobby.network, "stranger", "host"};
  GuestJoin stranger(strangerLink, lobby.clock, 5, kCode + 1);
  ASSERT_EQ(lobby.Run(stranger), GuestJoin::State::Failed);
  EXPECT_LT(lobby.clock.now, 100u);
  EXPECT_EQ(stranger.Failure(), JoinFailure::WrongCode);
  EXPECT_NE(JoinFailureText(stranger.Failure(), "192.0.2.7", "").find("refused: wrong code"),
            std::string::npos);
  EXPECT_FALSE(lobby.lobby.Joined());
  const std::vector<std::string> notices = lobby.lobby.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("from stranger with a wrong match code"), std::string::npos);

  GuestJoin guest(lobby.guestLink, lobby.clock, 7, kCode);
  ASSERT_EQ(lobby.Run(guest), GuestJoin::State::Joined);
  EXPECT_EQ(lobby.lobby.Guest(), "guest");
}

// A third player asking a host that plays hears at once that it is busy, from the host's own
// socket; it does not wait for the time limit.
TEST(NetLobbyCode, ABusyHostAnswersANewPlayer) {
  Lobby lobby;
  GuestJoin guest(lobby.guestLink, lobby.clock, 7, kCode);
  ASSERT_EQ(lobby.Run(guest), GuestJoin::State::Joined);
  MemoryLink thirdLink{lobby.network, "third", "host"};
  GuestJoin third(thirdLink, lobby.clock, 8, kCode);
  const uint32_t askedAt = lobby.clock.now;
  ASSERT_EQ(lobby.Run(third), GuestJoin::State::Failed);
  EXPECT_EQ(third.Failure(), JoinFailure::Busy);
  EXPECT_LT(lobby.clock.now - askedAt, 100u);
}

// An answer to this attempt that cannot be read (settings out of range, a bad version text, an
// unknown reason) ends the wait at once, saying so.
TEST(NetLobbyCode, AnAnswerThatCannotBeReadEndsTheWaitAtOnce) {
  WelcomePacket welcome;
  welcome.nonce = 7;
  welcome.matchId = 1;
  welcome.gameVersion = std::string(kGameVersion);
  welcome.settings = {-1, 300, 0, 5, 1};
  std::vector<uint8_t> badSettings = EncodePacket(welcome);
  badSettings[badSettings.size() - 9] = 10;  // speed 10
  std::vector<uint8_t> badVersion = EncodePacket(welcome);
  badVersion[6 + 12 + 1] = ' ';  // a space in the version text
  std::vector<uint8_t> badReason = EncodePacket(RefusePacket{7, RefuseReason::Busy, "1.1"});
  badReason[10] = 77;
  std::vector<uint8_t> otherAttempt = badSettings;
  otherAttempt[9] = 8;  // nonce 8: not this attempt's
  for (const auto& [what, answer, unreadable] :
       {std::tuple{"settings", badSettings, true}, std::tuple{"version", badVersion, true},
        std::tuple{"reason", badReason, true},
        std::tuple{"another attempt", otherAttempt, false}}) {
    testing::FakeClock clock;
    MemoryNetwork network(clock);
    MemoryLink link(network, "guest", "host");
    GuestJoin join(link, clock, 7, kCode);
    ASSERT_EQ(join.Poll(), GuestJoin::State::Asking);
    network.Inject("host", "guest", answer);
    clock.now += 10;
    EXPECT_EQ(join.Poll(), unreadable ? GuestJoin::State::Failed : GuestJoin::State::Asking)
        << what;
    if (unreadable) {
      EXPECT_EQ(join.Failure(), JoinFailure::Unreadable) << what;
      EXPECT_EQ(JoinFailureText(join.Failure(), "192.0.2.7:40002", ""),
                "The game at 192.0.2.7:40002 answered in a way this version cannot read.");
    }
  }
}

// A port the system reports closed ends the wait at once, with that reason.
TEST(NetLobbyCode, APortReportedClosedEndsTheWaitAtOnce) {
  testing::FakeClock clock;
  MemoryNetwork network(clock);
  network.Close("host");
  MemoryLink link(network, "guest", "host");
  GuestJoin join(link, clock, 7, kCode);
  EXPECT_EQ(join.Poll(), GuestJoin::State::Asking);
  clock.now += 10;
  EXPECT_EQ(join.Poll(), GuestJoin::State::Failed);
  EXPECT_EQ(join.Failure(), JoinFailure::PortClosed);
  EXPECT_NE(JoinFailureText(join.Failure(), "[::1]:40002", "").find("nothing listens at [::1]"),
            std::string::npos);
}

// A flood of datagrams of another version: a poll reads a bounded number of them, the host answers
// a few a second, and its player is told in one line with a count, at most once a second.
TEST(NetLobbyCode, AFloodCostsFewAnswersAndMakesOneNoticeLine) {
  Lobby lobby;
  int answers = 0;
  lobby.network.SetHook([&](std::vector<uint8_t>&, const std::string& from, const std::string&) {
    answers += from == "host" ? 1 : 0;
    return true;
  });
  std::vector<uint8_t> other = EncodePacket(JoinPacket{1, 2, "1.1", 0});
  other[4] = kNetVersion + 1;
  for (int i = 0; i < 1000; ++i) lobby.network.Inject("flood", "host:1", other);
  MemoryLink floodedLink{lobby.network, "host:1"};
  HostLobby flooded(floodedLink, lobby.clock, kSettings, 42, kCode);
  flooded.Poll();
  int left = 0;
  while (floodedLink.Receive()) ++left;
  EXPECT_EQ(left, 1000 - static_cast<int>(kMaxDatagramsPerPass));

  // 10,000 a second for a second, polled every 10 ms.
  std::vector<std::string> lines;
  for (int poll = 0; poll < 100; ++poll) {
    for (int i = 0; i < 100; ++i) lobby.network.Inject("flood", "host", other);
    lobby.lobby.Poll();
    for (std::string& line : lobby.lobby.TakeNotices()) lines.push_back(std::move(line));
    lobby.clock.now += 10;
  }
  EXPECT_LE(answers, 10);
  ASSERT_GE(lines.size(), 1u);
  EXPECT_LE(lines.size(), 2u);
  EXPECT_NE(lines.back().find("more like it"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace korvane
