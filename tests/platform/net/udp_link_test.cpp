// UDP on the loopback addresses only: datagrams go both ways over IPv4 and IPv6, a socket never
// waits, a tied socket hears nobody but its peer, and names are looked up off the caller's thread.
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

TEST_P(OverLoopback, DatagramsGoBothWaysAndOthersAreDropped) {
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
  ASSERT_TRUE(host.link->TieTo(join->from)) << join->from;

  // A stranger's datagram, sent before the guest's, is not heard once the host is tied.
  UdpOpened stranger = UdpLink::Connect(hostAddress);
  ASSERT_TRUE(stranger.link) << stranger.error;
  stranger.link->Send(Bytes("stranger"));
  guest.link->Send(Bytes("keys"));
  const std::optional<Datagram> keys = Arrival(*host.link);
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->bytes, Bytes("keys"));
  EXPECT_EQ(keys->from, join->from);
  EXPECT_FALSE(host.link->Receive());

  host.link->Send(Bytes("welcome"));
  const std::optional<Datagram> welcome = Arrival(*guest.link);
  ASSERT_TRUE(welcome);
  EXPECT_EQ(welcome->bytes, Bytes("welcome"));
}

INSTANTIATE_TEST_SUITE_P(UdpLink, OverLoopback, ::testing::Values("IPv4", "IPv6"));

TEST(UdpLink, SaysWhenThePortIsTaken) {
  UdpOpened first = UdpLink::Listen(0);
  ASSERT_TRUE(first.link) << first.error;
  const UdpOpened second = UdpLink::Listen(first.link->LocalPort());
  EXPECT_FALSE(second.link);
  EXPECT_NE(second.error.find("cannot use UDP port " + std::to_string(first.link->LocalPort())),
            std::string::npos)
      << second.error;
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
      EXPECT_EQ(read->Text(), address.text);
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
