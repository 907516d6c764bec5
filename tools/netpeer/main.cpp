// korvane-netpeer: one game of a network match without a window, for tests and figures. It hosts
// or joins over UDP, plays scripted keys or follows the ball, and writes its replay.
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "frontend/net/host_address.h"
#include "frontend/net/match_code.h"
#include "frontend/net/net_texts.h"
#include "frontend/replay/replay_text.h"
#include "platform/net/udp_network_gate.h"
#include "platform/random_generator.h"
#include "platform/tick_clock.h"
#include "tools/netpeer/headless_peer.h"
#include "tools/sim/key_script.h"

namespace {

using namespace korvane;

// Exit codes: 2 for bad options, an unreadable keys file or any error while playing; 3 when the
// network ended the match.
constexpr int kBadInput = 2;
constexpr int kNetworkEnd = 3;

// Printed after each option or keys-file error.
constexpr const char* kUsage =
    "usage: korvane-netpeer (--host [PORT] | --join HOST[:PORT]) --code CODE [options]\n"
    "Plays one game of a Korvane network match without a window.\n"
    "  --host [PORT]       host a match on UDP port PORT (default 41410; 0: one the system\n"
    "                      chooses, printed when hosting starts)\n"
    "  --join HOST[:PORT]  join the match hosted there\n"
    "  --code CODE         the match code, six digits: the host's, or the one to host with\n"
    "  --score-limit N     the host's score game to N, 1 to 600 (default 150)\n"
    "  --loops N           the host's loop game of N frames, 1 to 12000\n"
    "  --progressive K     the host's progressive scoring step, 0 to 3\n"
    "  --speed S           the host's game speed, 1 to 9 (default 5)\n"
    "  --seed N            the seed of the host's match (default: from the clock)\n"
    "  --keys FILE         the player's keys, one line per frame, in the player's own terms\n"
    "  --follow N          a player who follows the ball, deciding every N frames (default 2)\n"
    "  --pause-after N     pause when N frames were played\n"
    "  --stop-after N      choose Stop when N frames were played\n"
    "  --quit-after N      close the game when N frames were played\n"
    "  --record FILE       write the match's replay to FILE\n"
    "  --answer-for MS     once the match is over, answer the other game up to MS more\n"
    "                      milliseconds (a game that was away hears where the match ended)\n"
    "  --fixed-lead        keep the lead at 200 ms instead of growing with the round trip\n"
    "Test only:\n"
    "  --test-vanish-after N       leave without a word when N frames were played\n"
    "  --test-speak-net-version V  send every packet as network version V\n";

// Options as read. Only plan goes to the peer; the other fields steer Play and main.
struct NetpeerOptions {
  // After ReadOptions exactly one of hostPort and join is set, and that choice picks the side.
  std::optional<uint16_t> hostPort;
  std::optional<HostAddress> join;
  // plan.code starts at 0, so it cannot show by itself whether --code was given.
  bool codeGiven = false;
  // With 0, nothing is answered once the match is over.
  int64_t answerForMs = 0;
  PeerPlan plan;
  std::optional<std::string> keysFile;
  std::optional<std::string> recordFile;
  std::optional<int64_t> vanishAfter;
  std::optional<uint8_t> speakNetVersion;
};

// Accepts only text that stoll reads in full and that lies in [low, high]. A conversion error sets
// used to 0, so it fails the same check. Example: "12x" reads 12 but uses 2 of 3 characters, so it
// is refused with the range in the message.
int64_t Whole(const std::string& option, const std::string& text, int64_t low, int64_t high) {
  size_t used = 0;
  int64_t value = 0;
  try {
    value = std::stoll(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (text.empty() || used != text.size() || value < low || value > high) {
    throw std::invalid_argument(option + " takes a whole number from " + std::to_string(low) +
                                " to " + std::to_string(high));
  }
  return value;
}

NetpeerOptions ReadOptions(const std::vector<std::string>& args) {
  NetpeerOptions options;
  // Seed, nonce and match id come from the clock unless given; the | 1 makes the nonce and match
  // id odd, so they are never 0.
  options.plan.settings.seed = UniformRandom::ClockSeed();
  options.plan.nonce = static_cast<uint32_t>(UniformRandom::ClockSeed()) | 1;
  options.plan.matchId = static_cast<uint32_t>(UniformRandom::ClockSeed() >> 32) | 1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    // value() takes the next argument and moves i past it, or throws when the option is the last
    // argument.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(option + " needs a value");
      return args[++i];
    };
    MatchSettings& settings = options.plan.settings;
    if (option == "--host") {
      options.hostPort = kDefaultNetPort;
      // The port is optional. The next argument is taken as a port only when it does not start
      // with "--", so "--host --code 123456" hosts on the default port, and "--host 0" lets the
      // system choose one.
      if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        options.hostPort = static_cast<uint16_t>(Whole(option, args[++i], 0, 65535));
      }
    } else if (option == "--join") {
      const HostAddressRead read = ReadHostAddress(value());
      if (!read.address) throw std::invalid_argument(read.error);
      options.join = read.address;
      // args[i] is the text value() just took, kept as the player typed it.
      options.plan.hostName = args[i];
    } else if (option == "--code") {
      const std::optional<uint32_t> code = ReadMatchCode(value());
      if (!code) throw std::invalid_argument("--code takes six digits");
      options.plan.code = *code;
      options.codeGiven = true;
    } else if (option == "--answer-for") {
      options.answerForMs = Whole(option, value(), 0, 600000);
    } else if (option == "--fixed-lead") {
      options.plan.fixedLead = true;
    } else if (option == "--score-limit") {
      // Score limit and loop count exclude each other: whichever comes last wins and sets the
      // other to -1.
      settings.scoreLimit = static_cast<int16_t>(Whole(option, value(), 1, 600));
      settings.loops = -1;
    } else if (option == "--loops") {
      settings.loops = static_cast<int16_t>(Whole(option, value(), 1, 12000));
      settings.scoreLimit = -1;
    } else if (option == "--progressive") {
      settings.progressiveStep = static_cast<int16_t>(Whole(option, value(), 0, 3));
    } else if (option == "--speed") {
      settings.speed = static_cast<int16_t>(Whole(option, value(), 1, 9));
    } else if (option == "--seed") {
      settings.seed = static_cast<uint64_t>(Whole(option, value(), 0, INT64_MAX));
    } else if (option == "--keys") {
      options.keysFile = value();
    } else if (option == "--follow") {
      options.plan.followEvery = static_cast<int>(Whole(option, value(), 1, 100));
    } else if (option == "--pause-after") {
      options.plan.pauseAfter = Whole(option, value(), 0, 1000000);
    } else if (option == "--stop-after") {
      options.plan.stopAfter = Whole(option, value(), 0, 1000000);
    } else if (option == "--quit-after") {
      options.plan.quitAfter = Whole(option, value(), 0, 1000000);
    } else if (option == "--record") {
      options.recordFile = value();
    } else if (option == "--test-vanish-after") {
      options.vanishAfter = Whole(option, value(), 0, 1000000);
    } else if (option == "--test-speak-net-version") {
      options.speakNetVersion = static_cast<uint8_t>(Whole(option, value(), 0, 255));
    } else {
      throw std::invalid_argument("unknown option " + option);
    }
  }
  // Both --host and --join together, or neither of them, is refused.
  if (options.hostPort.has_value() == options.join.has_value()) {
    throw std::invalid_argument("either --host or --join is needed");
  }
  if (!options.codeGiven) throw std::invalid_argument("--code is needed");
  // Only the host uses plan.port; a guest's port travels in plan.hostName.
  if (options.hostPort) options.plan.port = *options.hostPort;
  return options;
}

// A game of another network version, for tests: its packets name the other version, and it reads
// this game's version as the other.
class OtherVersionLink final : public DatagramLink {
 public:
  // Takes ownership of the wrapped link.
  OtherVersionLink(std::unique_ptr<DatagramLink> link, uint8_t version)
      : link_(std::move(link)), version_(version) {}
  // Incoming bytes get the same swap, so a packet that names this build's version reads as
  // version_ here.
  std::optional<Datagram> Receive() override {
    std::optional<Datagram> datagram = link_->Receive();
    if (datagram) datagram->bytes = Changed(datagram->bytes);
    return datagram;
  }
  void Send(std::span<const uint8_t> bytes) override { link_->Send(Changed(bytes)); }
  void SendTo(const std::string& to, std::span<const uint8_t> bytes) override {
    link_->SendTo(to, Changed(bytes));
  }
  // Tying to a peer and refusals pass straight through.
  bool TieTo(const std::string& peer) override { return link_->TieTo(peer); }
  bool TakeRefusal() override { return link_->TakeRefusal(); }

 private:
  // The two versions swapped.
  std::vector<uint8_t> Changed(std::span<const uint8_t> bytes) const {
    // The version byte is the one right after the magic, and a packet no longer than the magic is
    // copied unchanged. Only kNetVersion and version_ are swapped; any other value is kept.
    std::vector<uint8_t> changed(bytes.begin(), bytes.end());
    if (changed.size() > kNetMagic.size()) {
      uint8_t& version = changed[kNetMagic.size()];
      version = version == kNetVersion ? version_ : version == version_ ? kNetVersion : version;
    }
    return changed;
  }

  std::unique_ptr<DatagramLink> link_;
  uint8_t version_;
};

// The machine's network; for tests, as a game of another network version sees it.
class PeerGate final : public NetworkGate {
 public:
  // With no otherVersion, the UDP links are used as they are.
  explicit PeerGate(std::optional<uint8_t> otherVersion) : otherVersion_(otherVersion) {}
  OpenedLink Listen(uint16_t port) override { return Changed(udp_.Listen(port)); }
  OpenedLink Connect(const std::string& address) override { return Changed(udp_.Connect(address)); }
  // Name lookups carry no packets, so they go straight to UDP.
  void LookUp(const std::string& host, uint16_t port) override { udp_.LookUp(host, port); }
  std::optional<HostAddresses> LookedUp() override { return udp_.LookedUp(); }

 private:
  OpenedLink Changed(OpenedLink opened) const {
    // A link that failed to open stays empty and is not wrapped.
    if (opened.link && otherVersion_) {
      opened.link = std::make_unique<OtherVersionLink>(std::move(opened.link), *otherVersion_);
    }
    return opened;
  }

  UdpNetworkGate udp_;
  std::optional<uint8_t> otherVersion_;
};

void WriteReplay(const std::string& path, const Replay& replay) {
  std::ofstream out(path, std::ios::binary);
  out << WriteReplayText(replay);
  // Closing before the check makes a failed final flush show in the stream's state.
  out.close();
  if (!out) throw std::runtime_error("cannot write the replay file '" + path + "'");
}

int Play(const NetpeerOptions& options) {
  PeerGate gate(options.speakNetVersion);
  SteadyTickClock clock;
  const NetSide side = options.hostPort ? NetSide::Host : NetSide::Guest;
  HeadlessPeer peer(side, gate, clock, options.plan);
  // Printed before the first step, so a caller that asked for port 0 can learn the chosen port.
  if (options.hostPort) std::cout << "hosting on port " << peer.Port() << std::endl;
  size_t noticesShown = 0;
  // Steps until the peer reports the match over or the join failed; noticesShown makes each notice
  // print once.
  while (const std::optional<int> wait = peer.Step()) {
    for (; noticesShown < peer.Notices().size(); ++noticesShown) {
      std::cout << peer.Notices()[noticesShown] << std::endl;
    }
    // Vanishing returns without ending or answering, so the other game hears nothing more from
    // here.
    if (options.vanishAfter && peer.Match() &&
        peer.Match()->LocalFrames() >= *options.vanishAfter) {
      std::cout << "vanished after frame " << peer.Match()->LocalFrames() << std::endl;
      return 0;
    }
    // A wait of 0 means the next step runs at once.
    if (*wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(*wait));
  }
  // Not joined after the loop means joining failed; main prints that reason and exits with 2.
  if (!peer.Joined()) {
    // The guest's attempt: the join's own reason.
    throw std::runtime_error(peer.Failure());
  }
  // The unsigned tick difference keeps the limit correct across a wrap. The loop stops at the time
  // limit or once AnswerLate reports the other game has everything; with answerForMs 0 it never
  // runs.
  for (const uint32_t since = clock.TickCount();
       clock.TickCount() - since < options.answerForMs && peer.AnswerLate();) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The peer joined, so Match() is set.
  const NetworkMatch& match = *peer.Match();
  const Replay& replay = match.Recording();
  if (options.recordFile) WriteReplay(*options.recordFile, replay);
  const MatchEnd& end = replay.end;
  // "near" and "far" are the replay's player and cpu scores.
  std::cout << "frames " << end.frames << ", near " << end.playerScore << ", far " << end.cpuScore
            << ", " << EndKindName(end.how) << '\n';
  if (peer.Statistics()) {
    std::cout << "Player: " << peer.Statistics()->playerScore
              << ", Player 2: " << peer.Statistics()->cpuScore
              << ", winner: " << peer.Statistics()->winner << '\n';
  }
  const std::string why = EndText(match.EndReason());
  // An empty end text prints nothing.
  if (!why.empty()) std::cout << why << '\n';
  const NetEndReason reason = match.EndReason().reason;
  // Ends caused by silence, a vanished peer or a desync exit with 3; every other reason exits with
  // 0.
  return reason == NetEndReason::PeerSilent || reason == NetEndReason::SilentHere ||
                 reason == NetEndReason::PeerGone || reason == NetEndReason::Desync
             ? kNetworkEnd
             : 0;
}

}  // namespace

int main(int argc, char** argv) {
  NetpeerOptions options;
  // Errors in the options or the keys file print the usage; errors while playing print only the
  // message. Both exit with 2.
  try {
    options = ReadOptions({argv + 1, argv + argc});
    if (options.keysFile) {
      std::ifstream in(*options.keysFile, std::ios::binary);
      if (!in) throw std::invalid_argument("cannot open the keys file '" + *options.keysFile + "'");
      // A script replaces the ball follower for the whole match.
      options.plan.script = sim::ParseKeyScript(in);
    }
  } catch (const std::exception& error) {
    std::cerr << "korvane-netpeer: " << error.what() << '\n' << kUsage;
    return kBadInput;
  }
  try {
    return Play(options);
  } catch (const std::exception& error) {
    std::cerr << "korvane-netpeer: " << error.what() << '\n';
    return kBadInput;
  }
}
