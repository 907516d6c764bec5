// korvane-relay: passes a network match's datagrams between a guest and a host on this machine,
// each after a set delay, losing a set share of them, for tests and figures.
//
//   korvane-relay --listen PORT --to HOST:PORT [--delay MS] [--loss PERCENT] [--garbage PERCENT]
//                 [--seed N]
//
// The guest joins the relay's port (0: one the system chooses, printed at the start); the relay
// passes its datagrams on to the host and the host's back, and with --garbage follows that share
// of them with a datagram of garbage. It runs until it is stopped (SIGTERM or SIGINT) and then
// prints how many datagrams it passed on, lost and made up.
#include <poll.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "platform/net/udp_link.h"
#include "platform/tick_clock.h"
#include "tools/relay/packet_relay.h"

namespace {

using namespace korvane;

volatile std::sig_atomic_t stopped = 0;

constexpr const char* kUsage =
    "usage: korvane-relay --listen PORT --to HOST:PORT [--delay MS] [--loss PERCENT]\n"
    "                     [--garbage PERCENT] [--seed N]\n";

struct RelayOptions {
  uint16_t listen = 0;
  std::string to;
  RelayPath path;
};

unsigned long Number(const std::string& option, const std::string& text, unsigned long most) {
  size_t used = 0;
  unsigned long value = 0;
  try {
    value = std::stoul(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || text.empty() || value > most) {
    throw std::invalid_argument(option + " takes a whole number from 0 to " + std::to_string(most));
  }
  return value;
}

RelayOptions ReadOptions(const std::vector<std::string>& args) {
  RelayOptions options;
  bool listenGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) throw std::invalid_argument(option + " needs a value");
    const std::string& value = args[++i];
    if (option == "--listen") {
      listenGiven = true;
      options.listen = static_cast<uint16_t>(Number(option, value, 65535));
    } else if (option == "--to") {
      options.to = value;
    } else if (option == "--delay") {
      options.path.delayMs = static_cast<uint32_t>(Number(option, value, 10000));
    } else if (option == "--loss") {
      options.path.loss = static_cast<double>(Number(option, value, 100)) / 100;
    } else if (option == "--garbage") {
      options.path.garbage = static_cast<double>(Number(option, value, 100)) / 100;
    } else if (option == "--seed") {
      options.path.seed = static_cast<uint32_t>(Number(option, value, 0xFFFFFFFF));
    } else {
      throw std::invalid_argument("unknown option " + option);
    }
  }
  if (!listenGiven || options.to.empty()) {
    throw std::invalid_argument("--listen and --to are needed");
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  RelayOptions options;
  try {
    options = ReadOptions({argv + 1, argv + argc});
  } catch (const std::invalid_argument& error) {
    std::cerr << "korvane-relay: " << error.what() << '\n' << kUsage;
    return 2;
  }
  UdpOpened guests = UdpLink::Listen(options.listen);
  if (!guests.link) {
    std::cerr << "korvane-relay: cannot listen on UDP port " << options.listen << ": "
              << guests.error << '\n';
    return 1;
  }
  UdpOpened host = UdpLink::Connect(options.to);
  if (!host.link) {
    std::cerr << "korvane-relay: cannot reach " << options.to << ": " << host.error << '\n';
    return 1;
  }
  std::cout << "relaying on port " << guests.link->LocalPort() << std::endl;
  std::signal(SIGTERM, [](int) { stopped = 1; });
  std::signal(SIGINT, [](int) { stopped = 1; });
  SteadyTickClock clock;
  PacketRelay relay(*guests.link, *host.link, clock, options.path);
  while (!stopped) {
    pollfd sockets[2] = {{guests.link->Descriptor(), POLLIN, 0},
                         {host.link->Descriptor(), POLLIN, 0}};
    const std::optional<uint32_t> next = relay.MsToNext();
    poll(sockets, 2, next ? static_cast<int>(*next) : 100);
    relay.Poll();
  }
  const RelayCounts& counts = relay.Counts();
  std::cout << "passed " << counts.toHost << " to the host, " << counts.toGuest
            << " to the guest, lost " << counts.lost << ", made up " << counts.garbage << '\n';
  return 0;
}
