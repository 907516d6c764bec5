// What the program's arguments ask for: the usage text, the version, or the game with its mix rate.
#include "frontend/command_line.h"

#include "frontend/mix_rate.h"

namespace korvane {

namespace {

// This port is taken when "--host" is not followed by an argument made only of digits.
constexpr uint16_t kDefaultHostPort = 41410;

// An empty argument, a sign or a blank makes this false, so "-5" or "+80" is never read as a
// number.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A port of 1 to 65535 written in digits.
std::optional<uint16_t> PortOf(std::string_view text) {
  // The five-digit cap keeps std::stoi within int. "99999" passes it and then fails the range, and
  // so does "0".
  if (!AllDigits(text) || text.size() > 5) return std::nullopt;
  const int port = std::stoi(std::string(text));
  if (port < 1 || port > 65535) return std::nullopt;
  return static_cast<uint16_t>(port);
}

}  // namespace

// A first pass over every argument, so "--help" anywhere wins, even after "--replay" or a bad
// port.
CommandLineChoice ClassifyCommandLine(const std::vector<std::string_view>& arguments) {
  for (const std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h")
      return {CommandLineRequest::ShowUsage, 0, {}, {}, {}, {}, {}, {}, {}};
    if (argument == "--version")
      return {CommandLineRequest::ShowVersion, 0, {}, {}, {}, {}, {}, {}, {}};
  }
  CommandLineChoice choice;
  std::vector<std::string_view> gameArguments;
  // Each option that takes a value consumes the next argument by advancing i, so that value is
  // never classified on its own.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const bool hasNext = i + 1 < arguments.size();
    if (arguments[i] == "--host") {
      choice.hostPort = kDefaultHostPort;
      // "--host" followed by something that is not digits keeps the default port and leaves that
      // argument to the next turn of the loop; "--host 0" ends as HostBadPort.
      if (hasNext && AllDigits(arguments[i + 1])) {
        choice.hostPort = PortOf(arguments[++i]);
        if (!choice.hostPort) {
          choice.request = CommandLineRequest::HostBadPort;
          return choice;
        }
      }
    } else if (arguments[i] == "--test-loop-game" && hasNext && AllDigits(arguments[i + 1]) &&
               arguments[i + 1].size() <= 4) {
      // At most four digits keeps the value at or below 9999, inside int16_t. With a longer or
      // missing value, "--test-loop-game" falls through to the game line instead.
      choice.testLoopGame = static_cast<int16_t>(std::stoi(std::string(arguments[++i])));
    } else if (arguments[i] == "--test-sway" && hasNext && AllDigits(arguments[i + 1]) &&
               arguments[i + 1].size() <= 5) {
      // At most five digits keeps the value at or below 99999, within int.
      choice.testSwayMs = std::stoi(std::string(arguments[++i]));
    } else if (arguments[i] == "--join") {
      if (!hasNext) {
        choice.request = CommandLineRequest::JoinWithoutHost;
        return choice;
      }
      // The next argument is taken whatever it is, even one beginning with "--".
      choice.joinAddress = std::string(arguments[++i]);
    } else if (arguments[i] == "--code") {
      if (!hasNext) {
        choice.request = CommandLineRequest::JoinWithoutCode;
        return choice;
      }
      choice.matchCode = std::string(arguments[++i]);
    } else if (arguments[i] != "--replay") {
      gameArguments.push_back(arguments[i]);
    } else if (hasNext) {
      choice.replayFile = std::string(arguments[++i]);
    } else {
      choice.request = CommandLineRequest::ReplayWithoutFile;
      return choice;
    }
  }
  // "--code" alone is accepted (it is the host's code), but "--join" needs one.
  if (!choice.joinAddress.empty() && choice.matchCode.empty()) {
    choice.request = CommandLineRequest::JoinWithoutCode;
    return choice;
  }
  choice.gameLine = JoinArguments(gameArguments);
  const auto rate = MixRateFromCommandLine(choice.gameLine);
  if (!rate) {
    choice.request = CommandLineRequest::PlayBadLine;
  } else {
    // With no game arguments, for example only "--replay f", the line is empty and the request is
    // PlayDefault.
    const bool blank = choice.gameLine.find_first_not_of(" \t") == std::string::npos;
    choice.request = blank ? CommandLineRequest::PlayDefault : CommandLineRequest::PlayMixRate;
    choice.mixRate = *rate;
  }
  return choice;
}

// An empty list gives an empty string; an empty argument still adds its separating blank.
std::string JoinArguments(const std::vector<std::string_view>& arguments) {
  std::string line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) line += ' ';
    line += arguments[i];
  }
  return line;
}

std::string UsageText(std::string_view programName) {
  std::string text = "Usage: ";
  text += programName;
  text +=
      " [MIXRATE]\n"
      "Tunnel pong for one player against the computer.\n"
      "\n"
      "  MIXRATE    the music's mix rate in Hz, for a sound card that does not take the\n"
      "             default 44100 (for example 22050)\n"
      "  --replay FILE  watch a recorded match again (a .kvreplay file)\n"
      "  --host [PORT]  host a network match against another person (port 41410 by default)\n"
      "  --join HOST[:PORT] --code CODE  join the network match hosted there (an IPv6 address\n"
      "             in brackets) with the match code its player was shown\n"
      "  --help     show this text and exit\n"
      "  --version  show the version and exit\n"
      "\n"
      "An installed game keeps its options and settings (Korvane.cfg, Game.cfg) in\n"
      "~/.config/Korvane; a game run from its build folder keeps them beside itself, or there\n"
      "when that folder cannot be written.\n"
      "Every match is kept as a replay in ~/.local/share/korvane/replays and listed in\n"
      "~/.local/state/korvane/history.jsonl (XDG_DATA_HOME and XDG_STATE_HOME move them).\n";
  return text;
}

std::string VersionText(std::string_view version) {
  return "Korvane " + std::string(version) + "\n";
}

}  // namespace korvane
