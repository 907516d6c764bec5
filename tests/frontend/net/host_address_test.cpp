// Where to join, as typed: a name or an address, a port after a colon, IPv6 in brackets.
#include "frontend/net/host_address.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

// A bare name takes kDefaultNetPort, and a single colon starts a port. Text with several colons
// and no brackets, such as "::1" or "fe80::1%eth0", is read whole as the host with the default
// port; to give an IPv6 host a port, it must be put in brackets, as in "[2001:db8::7]:1".
TEST(HostAddress, ReadsHostsAndPorts) {
  const struct {
    const char* text;
    HostAddress address;
  } cases[] = {
      {"example.net", {"example.net", kDefaultNetPort}},
      {"example.net:5000", {"example.net", 5000}},
      {"192.0.2.7:65535", {"192.0.2.7", 65535}},
      {"localhost", {"localhost", kDefaultNetPort}},
      {"[2001:db8::7]:1", {"2001:db8::7", 1}},
      {"[::1]", {"::1", kDefaultNetPort}},
      {"::1", {"::1", kDefaultNetPort}},
      {"fe80::1%eth0", {"fe80::1%eth0", kDefaultNetPort}},
      {"my-box_2.local", {"my-box_2.local", kDefaultNetPort}},
  };
  for (const auto& good : cases) {
    const HostAddressRead read = ReadHostAddress(good.text);
    ASSERT_TRUE(read.address) << good.text << ": " << read.error;
    EXPECT_EQ(*read.address, good.address) << good.text;
  }
}

// Each error message is checked only for containing the given phrase. Port 0, port 65536, letters
// and a minus sign all give the "1 to 65535" message. Brackets must hold an IPv6 address, and
// spaces or characters such as ';' are refused.
TEST(HostAddress, RefusesWhatIsNotAnAddress) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "the host is missing"},
      {":5000", "the host is missing"},
      {"example.net:", "the port is missing"},
      {"example.net:0", "1 to 65535"},
      {"example.net:65536", "1 to 65535"},
      {"example.net:50x", "1 to 65535"},
      {"example.net:-1", "1 to 65535"},
      {"[::1", "] is missing"},
      {"[::1]5000", "after ]"},
      {"[::1]:", "the port is missing"},
      {"[]:5000", "IPv6 address"},
      {"[example.net]:5000", "IPv6 address"},
      {"2001:db8::7:x", "in brackets"},
      {"exa mple.net", "cannot have"},
      {"host;rm -rf", "cannot have"},
  };
  for (const auto& bad : cases) {
    const HostAddressRead read = ReadHostAddress(bad.text);
    EXPECT_FALSE(read.address) << bad.text;
    EXPECT_NE(read.error.find(bad.why), std::string::npos) << bad.text << ": " << read.error;
  }
}

TEST(HostAddress, ReadsAPortAlone) {
  EXPECT_EQ(ReadPort("41410"), 41410);
  EXPECT_EQ(ReadPort("1"), 1);
  // A port must be digits only, from 1 to 65535, with no spaces around it. "4141O" ends in the
  // letter O, not a zero.
  for (const char* bad : {"", "0", "65536", "4141O", " 80", "80 "}) {
    EXPECT_FALSE(ReadPort(bad)) << bad;
  }
}

}  // namespace
}  // namespace korvane
