// A network match on its way to starting, on a network in memory: the host waits, the guest looks
// the name up and joins, the status line says which, and every way it can fail says why.
#include "frontend/net/net_match_setup.h"

#include <gtest/gtest.h>

#include "tests/frontend/net/memory_gate.h"
#include "tests/frontend/net/net_pair.h"

namespace korvane {
namespace {

using testing::FakeClock;
using testing::MemoryGate;
using testing::MemoryNetwork;

// Builds the one set of match settings both sides are checked against; the host hands it out and
// the guest must come back with the same values.
MatchSettings Settings() {
  MatchSettings settings;
  settings.scoreLimit = -1;
  settings.loops = 300;
  settings.progressiveStep = 2;
  settings.speed = 9;
  settings.seed = 0x1234567887654321ull;
  return settings;
}

// Polls both every 10 ms until neither waits, or for `ms` at most.
void PollUntilSettled(FakeClock& clock, const std::vector<NetMatchSetup*>& setups, uint32_t ms) {
  // With ms = 1000 this makes up to 101 rounds of polls, the clock moving 10 ms between rounds.
  for (uint32_t spent = 0; spent <= ms; spent += 10) {
    bool waiting = false;
    for (NetMatchSetup* setup : setups) {
      // Poll is called before the `||`, so every setup is polled in each round even after an
      // earlier one was found waiting.
      waiting = setup->Poll() == NetMatchSetup::State::Waiting || waiting;
    }
    // Returns before moving the clock, so it stays at the time the last setup settled.
    if (!waiting) return;
    clock.now += 10;
  }
}

TEST(NetMatchSetup, HostAndGuestAgreeOnTheMatchAndSayWhatTheyWaitFor) {
  FakeClock clock;
  MemoryNetwork network(clock);
  MemoryGate gate(network);
  // While the gate gives no answer, the guest's name lookup stays open and its status says it is
  // looking up.
  gate.answer = false;
  auto host = NetMatchSetup::Host(gate, clock, 5000, Settings(), 77, 42917);
  auto guest = NetMatchSetup::Join(gate, clock, "court.example:5000", 9, 42917);
  EXPECT_EQ(host->Poll(), NetMatchSetup::State::Waiting);
  // The code 42917 is shown padded to six digits in two groups of three.
  EXPECT_EQ(host->StatusText(), "Waiting for Player 2 to join on port 5000 with code 042 917...");
  EXPECT_EQ(guest->Poll(), NetMatchSetup::State::Waiting);
  EXPECT_EQ(guest->StatusText(), "Looking up court.example:5000...");
  // Once the lookup is answered, the guest's next poll moves on to joining.
  gate.answer = true;
  EXPECT_EQ(guest->Poll(), NetMatchSetup::State::Waiting);
  EXPECT_EQ(guest->StatusText(), "Joining court.example:5000...");

  PollUntilSettled(clock, {host.get(), guest.get()}, 1000);
  ASSERT_EQ(host->Current(), NetMatchSetup::State::Ready);
  ASSERT_EQ(guest->Current(), NetMatchSetup::State::Ready);
  EXPECT_EQ(host->StatusText(), "");
  const NetMatchStart hosted = host->MatchStart();
  const NetMatchStart joined = guest->MatchStart();
  EXPECT_EQ(hosted.side, NetSide::Host);
  EXPECT_EQ(joined.side, NetSide::Guest);
  EXPECT_EQ(hosted.settings, Settings());
  EXPECT_EQ(joined.settings, Settings());
  EXPECT_EQ(joined.matchId, 77u);
  // A ready setup hands over its link; a failed one hands over none.
  EXPECT_NE(host->TakeLink(), nullptr);
  EXPECT_NE(guest->TakeLink(), nullptr);
}

TEST(NetMatchSetup, AMatchThatCannotStartSaysWhy) {
  struct FailCase {
    const char* what;
    bool host;  // else the guest joins `where`
    const char* where;
    const char* failure;
  };
  const FailCase cases[] = {
      {"a port in use", true, "",
       "A network match cannot be hosted on port 5000: Address already in use"},
      {"no place", false, "court.example:99999",
       "\"court.example:99999\" is not a place to join: "},
      {"an unknown name", false, "nowhere.example",
       "Korvane could not find nowhere.example: Name or service not known"},
      {"nobody hosting", false, "court.example:6000", "No answer from court.example:6000."},
  };
  for (const FailCase& c : cases) {
    FakeClock clock;
    MemoryNetwork network(clock);
    MemoryGate gate(network);
    // Port 5000 is taken, so hosting there fails, while a guest asking port 6000 hears nothing.
    gate.busyPorts = {5000};
    auto setup = c.host ? NetMatchSetup::Host(gate, clock, 5000, Settings(), 1, 2)
                        : NetMatchSetup::Join(gate, clock, c.where, 1, 2);
    // Gives the silent address time past the guest's give-up limit, so that case ends as failed.
    PollUntilSettled(clock, {setup.get()}, GuestJoin::kGiveUpMs + 1000);
    EXPECT_EQ(setup->Current(), NetMatchSetup::State::Failed) << c.what;
    // Only the start is checked: the text after "not a place to join: " is not fixed here.
    EXPECT_TRUE(setup->Failure().starts_with(c.failure)) << c.what << ": " << setup->Failure();
    EXPECT_EQ(setup->StatusText(), "") << c.what;
    EXPECT_EQ(setup->TakeLink(), nullptr) << c.what;
  }
}

}  // namespace
}  // namespace korvane
