// The relay passes datagrams both ways, each after the set delay and in order, loses the set share
// of them, and serves the first guest only.
#include <gtest/gtest.h>

#include "frontend/net/packet.h"
#include "tests/frontend/net/memory_network.h"
#include "tools/relay/packet_relay.h"

namespace korvane {
namespace {

using testing::MemoryLink;
using testing::MemoryNetwork;

// Members are built in declaration order, so the clock, the network and both relay links exist
// before the relay is given them; the first three values of RelayPath act in these tests as the
// delay in ms, the share lost and the share followed by garbage.
struct Relayed {
  explicit Relayed(RelayPath path) : network(clock), relay(guests, toHost, clock, path) {}

  testing::FakeClock clock;
  MemoryNetwork network;
  MemoryLink guest{network, "guest", "relay"};
  MemoryLink stranger{network, "stranger", "relay"};
  MemoryLink host{network, "host", "relay-out"};
  // This link has only its own address and no peer, so it takes datagrams from any sender, the
  // stranger included.
  MemoryLink guests{network, "relay"};
  MemoryLink toHost{network, "relay-out", "host"};
  PacketRelay relay;
};

// The byte wraps past 255, which only the loss test reaches; it merely counts arrivals.
std::vector<uint8_t> Numbered(int n) {
  return {static_cast<uint8_t>(n)};
}

TEST(PacketRelay, PassesEachDatagramOnAfterTheDelayBothWays) {
  Relayed relayed({50, 0, 0, 1});
  for (int n = 0; n < 3; ++n) {
    relayed.guest.Send(Numbered(n));
    relayed.relay.Poll();
    relayed.clock.now += 10;
  }
  // Sent at 0, 10 and 20 with the clock now at 30, the first is due at 0 + 50, so 20 ms remain.
  EXPECT_EQ(relayed.relay.MsToNext(), 20u);  // the first is due at 50
  relayed.clock.now = 49;
  relayed.relay.Poll();
  EXPECT_FALSE(relayed.host.Receive());
  for (int n = 0; n < 3; ++n) {
    relayed.clock.now = 50 + 10 * static_cast<uint32_t>(n);
    relayed.relay.Poll();
    const std::optional<Datagram> passed = relayed.host.Receive();
    ASSERT_TRUE(passed) << n;
    EXPECT_EQ(passed->bytes, Numbered(n));
    EXPECT_FALSE(relayed.host.Receive());
  }
  // Nothing is queued any more, so MsToNext reports no next time.
  EXPECT_FALSE(relayed.relay.MsToNext());

  relayed.host.Send(Numbered(9));
  relayed.relay.Poll();
  // Sent at 70, the reply is due at 120 and goes back to the guest the relay has learned.
  relayed.clock.now += 50;
  relayed.relay.Poll();
  const std::optional<Datagram> back = relayed.guest.Receive();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->bytes, Numbered(9));
  EXPECT_EQ(relayed.relay.Counts().toHost, 3);
  EXPECT_EQ(relayed.relay.Counts().toGuest, 1);
}

TEST(PacketRelay, LosesTheSetShare) {
  Relayed relayed({0, 0.05, 0, 7});
  constexpr int kSent = 20000;
  int arrived = 0;
  for (int n = 0; n < kSent; ++n) {
    relayed.guest.Send(Numbered(n));
    relayed.relay.Poll();
    while (relayed.host.Receive()) ++arrived;
  }
  // With no delay each datagram either reaches the host in the same Poll or is counted lost.
  EXPECT_EQ(arrived + relayed.relay.Counts().lost, kSent);
  // 5% of 20000 is 1000 lost, allowed 200 either way.
  EXPECT_NEAR(static_cast<double>(relayed.relay.Counts().lost), kSent * 0.05, kSent * 0.01);
}

TEST(PacketRelay, ServesTheFirstGuestOnly) {
  Relayed relayed({0, 0, 0, 1});
  relayed.guest.Send(Numbered(1));
  // The first sender becomes the guest; a later sender's datagram is never passed to the host.
  relayed.relay.Poll();
  relayed.stranger.Send(Numbered(2));
  relayed.relay.Poll();
  const std::optional<Datagram> passed = relayed.host.Receive();
  ASSERT_TRUE(passed);
  EXPECT_EQ(passed->bytes, Numbered(1));
  EXPECT_FALSE(relayed.host.Receive());
}

// With garbage, each datagram passed on is followed by one that no game would take.
TEST(PacketRelay, FollowsDatagramsWithGarbage) {
  Relayed relayed({0, 0, 1.0, 3});
  for (int n = 0; n < 50; ++n) {
    // A real packet, so ReadPacket can tell it from the garbage after it.
    relayed.guest.Send(EncodePacket(JoinPacket{1, 2, "1.1"}));
    relayed.relay.Poll();
    const std::optional<Datagram> real = relayed.host.Receive();
    const std::optional<Datagram> garbage = relayed.host.Receive();
    ASSERT_TRUE(real && garbage);
    EXPECT_EQ(ReadPacket(real->bytes).status, PacketStatus::Ok);
    EXPECT_NE(ReadPacket(garbage->bytes).status, PacketStatus::Ok);
  }
  EXPECT_EQ(relayed.relay.Counts().garbage, 50);
}

}  // namespace
}  // namespace korvane
