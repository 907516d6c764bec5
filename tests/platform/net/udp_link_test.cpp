// UDP on the loopback addresses only: datagrams go both ways over IPv4 and IPv6, a socket never
// waits, a host tied to its guest still hears others and tells them apart, a guest's socket hears
// nobody but its host and hears when nothing listens there, addresses read as people write them,
// and names are looked up off the caller's thread.
#include "platform/net/udp_link.h"

#include <gtest/gtest.h>
#include <poll.h>

#include "platform/net/name_lookup.h"

namespace korvane {
namespace {

constexpr int kArrivalTimeoutMs = 2000;

// Waits until a datagram has come to the link (or the timeout), then takes it.
std::optional<Datagram> Arrival(UdpLink& link) {
  pollfd waiting{link.Descriptor(), POLLIN, 0};
  poll(&waiting, 1, kArrivalTimeoutMs);
  return link.Receive();
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

std::string Loopback(const char* family, uint16_t port) {
  return std::string(family) == "IPv6" ? "[::1]:" + std::to_string(port)
                                       : "127.0.0.1:" + std::to_string(port);
}

class OverLoopback : public ::testing::TestWithParam<const char*> {};

TEST_P(OverLoopback, DatagramsGoBothWaysAndOthersAreToldApart) {
  UdpOpened host = UdpLink::Listen(0);
  ASSERT_TRUE(host.link) << host.error;
  const std::string hostAddress = Loopback(GetParam(), host.link->LocalPort());
  UdpOpened guest = UdpLink::Connect(hostAddress);
  if (!guest.link && std::string(GetParam()) == "IPv6") GTEST_SKIP() << guest.error;
  ASSERT_TRUE(guest.link) << guest.error;
  EXPECT_FALSE(host.link->Receive()) << "nothing has come yet, and the socket does not wait";

  guest.link->Send(Bytes("join"));
  const std::optional<Datagram> join = Arrival(*host.link);
  ASSERT_TRUE(join);
  EXPECT_EQ(join->bytes, Bytes("join"));
  EXPECT_FALSE(join->fromPeer);
  // Written as people write it: an IPv4 guest of the host's IPv6 socket is an IPv4 address.
  EXPECT_TRUE(join->from.starts_with(std::string(GetParam()) == "IPv6" ? "[::1]:" : "127.0.0.1:"))
      << join->from;
  ASSERT_TRUE(host.link->TieTo(join->from)) << join->from;

  // Once tied, the host still hears a stranger (to tell it that it is busy), told apart.
  UdpOpened stranger = UdpLink::Connect(hostAddress);
  ASSERT_TRUE(stranger.link) << stranger.error;
  stranger.link->Send(Bytes("stranger"));
  const std::optional<Datagram> fromStranger = Arrival(*host.link);
  ASSERT_TRUE(fromStranger);
  EXPECT_EQ(fromStranger->bytes, Bytes("stranger"));
  EXPECT_FALSE(fromStranger->fromPeer);
  host.link->SendTo(fromStranger->from, Bytes("busy"));
  const std::optional<Datagram> busy = Arrival(*stranger.link);
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->bytes, Bytes("busy"));
  guest.link->Send(Bytes("keys"));
  const std::optional<Datagram> keys = Arrival(*host.link);
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->bytes, Bytes("keys"));
  EXPECT_EQ(keys->from, join->from);
  EXPECT_TRUE(keys->fromPeer);
  EXPECT_FALSE(host.link->Receive());

  // The guest's socket, tied by the system, hears nobody but its host.
  UdpOpened other = UdpLink::Listen(0);
  ASSERT_TRUE(other.link) << other.error;
  other.link->SendTo(join->from, Bytes("stray"));

  host.link->Send(Bytes("welcome"));
  const std::optional<Datagram> welcome = Arrival(*guest.link);
  ASSERT_TRUE(welcome);
  EXPECT_EQ(welcome->bytes, Bytes("welcome"));
  EXPECT_TRUE(welcome->fromPeer);
  EXPECT_FALSE(guest.link->Receive());
}

// A guest's socket hears when nothing listens at its host's port: that is no datagram, and it is
// told once.
TEST(UdpLink, AGuestHearsThatNothingListens) {
  UdpOpened closed = UdpLink::Listen(0);
  ASSERT_TRUE(closed.link) << closed.error;
  const std::string address = "127.0.0.1:" + std::to_string(closed.link->LocalPort());
  closed.link.reset();
  UdpOpened guest = UdpLink::Connect(address);
  ASSERT_TRUE(guest.link) << guest.error;
  EXPECT_FALSE(guest.link->TakeRefusal());
  guest.link->Send(Bytes("join"));
  pollfd waiting{guest.link->Descriptor(), POLLIN, 0};
  poll(&waiting, 1, kArrivalTimeoutMs);  // the error wakes the socket
  EXPECT_FALSE(guest.link->Receive());
  EXPECT_TRUE(guest.link->TakeRefusal());
  EXPECT_FALSE(guest.link->TakeRefusal());
}

INSTANTIATE_TEST_SUITE_P(UdpLink, OverLoopback, ::testing::Values("IPv4", "IPv6"));

TEST(UdpLink, SaysWhenThePortIsTaken) {
  UdpOpened first = UdpLink::Listen(0);
  ASSERT_TRUE(first.link) << first.error;
  const UdpOpened second = UdpLink::Listen(first.link->LocalPort());
  EXPECT_FALSE(second.link);
  // The system's words alone: the caller names the port, once.
  EXPECT_EQ(second.error, "Address already in use");
}

TEST(UdpLink, ReadsAddressesAsNumbersOnly) {
  const struct {
    const char* text;
    bool good;
  } cases[] = {{"127.0.0.1:41410", true},  {"[::1]:1", true},        {"[::ffff:127.0.0.1]:9", true},
               {"localhost:41410", false}, {"127.0.0.1", false},     {"[::1]", false},
               {"::1:80", false},          {"127.0.0.1:port", false}};
  for (const auto& address : cases) {
    const std::optional<SocketAddress> read = SocketAddress::FromText(address.text);
    EXPECT_EQ(read.has_value(), address.good) << address.text;
    if (read) {
      // As people write it: an IPv4 address mapped into IPv6 is written as IPv4.
      const std::string written =
          std::string(address.text) == "[::ffff:127.0.0.1]:9" ? "127.0.0.1:9" : address.text;
      EXPECT_EQ(read->Text(), written);
    }
  }
}

TEST(NameLookup, FindsTheLoopbackAddressesOffTheCallersThread) {
  NameLookup lookup("localhost", 41410);
  ASSERT_TRUE(lookup.WaitFor(std::chrono::seconds(20)));
  const FoundAddresses found = lookup.Result();
  ASSERT_FALSE(found.addresses.empty()) << found.error;
  for (const std::string& address : found.addresses) {
    EXPECT_TRUE(address == "127.0.0.1:41410" || address == "[::1]:41410") << address;
  }
  EXPECT_EQ(LookUpAddresses("::1", 5).addresses, std::vector<std::string>{"[::1]:5"});
}

}  // namespace
}  // namespace korvane
