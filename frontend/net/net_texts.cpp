// The texts of a network match.
#include "frontend/net/net_texts.h"

#include "frontend/net/match_code.h"
#include "frontend/net/packet.h"

namespace korvane {

std::string WaitText(NetWait wait, int64_t framesAhead) {
  switch (wait) {
    case NetWait::None:
      return "";
    case NetWait::ForPeer:
      // framesAhead is shown as a count of frames behind.
      return "Waiting for Player 2 (" + std::to_string(framesAhead) + " frames behind)";
    case NetWait::PeerPaused:
      return "Player 2 paused the match";
    case NetWait::ForEnd:
      return "Waiting for Player 2 to end the match";
  }
  // Reached only for a value outside the enum.
  return "";
}

std::string EndText(const NetMatchEnd& end) {
  switch (end.reason) {
    case NetEndReason::None:
      return "";
    case NetEndReason::PeerStopped:
      return "Player 2 stopped the match.";
    case NetEndReason::PeerLeft:
      return "Player 2 left the match.";
    case NetEndReason::PeerSilent:
      return "Player 2 has not answered for 5 seconds, so the match is over after frame " +
             std::to_string(end.frame) + ".";
    case NetEndReason::PeerGone:
      return "Player 2's game could not be reached, so the match is over after frame " +
             std::to_string(end.frame) + ", the last both games had played.";
    case NetEndReason::SilentHere:
      return "This game did not answer Player 2 for 5 seconds, so Player 2's game ended the match "
             "after frame " +
             std::to_string(end.frame) + ".";
    case NetEndReason::Desync: {
      // Frame 0 means no frame is known, so the "after frame" part is left out.
      const std::string when =
          end.frame > 0 ? " after frame " + std::to_string(end.frame) : std::string();
      return "The two games no longer agreed on the match" + when +
             ", so it was stopped. Both games keep their replays.";
    }
  }
  return "";
}

std::string JoinFailureText(JoinFailure failure, std::string_view host,
                            std::string_view hostVersion) {
  const std::string at(host);
  switch (failure) {
    case JoinFailure::NoAnswer:
      return "No answer from " + at + ". Is a game hosting a match there, and can UDP reach it?";
    case JoinFailure::OtherNetVersion:
      // For this failure, hostVersion holds the host's network version number as text, compared
      // against this game's kNetVersion.
      return "The game at " + at + " speaks network version " + std::string(hostVersion) +
             ", this one version " + std::to_string(kNetVersion) +
             ". Both players need the same version of Korvane.";
    case JoinFailure::OtherGameVersion:
      return "The game at " + at + " is Korvane " + std::string(hostVersion) +
             ", this one Korvane " + std::string(kGameVersion) +
             ". Both players need the same version.";
    case JoinFailure::Busy:
      return "The game at " + at + " is already playing a match with someone else.";
    case JoinFailure::WrongCode:
      return "The game at " + at +
             " refused: wrong code. Ask its player for the match code it shows while hosting.";
    case JoinFailure::Unreadable:
      return "The game at " + at + " answered in a way this version cannot read.";
    case JoinFailure::PortClosed:
      return "The system says that nothing listens at " + at +
             ": is a game hosting a match there, on that port?";
  }
  return "";
}

std::string OtherNetVersionNotice(std::string_view from, uint8_t version) {
  return "A game speaking network version " + std::to_string(version) + " tried to join from " +
         std::string(from) + "; this one speaks version " + std::to_string(kNetVersion) + ".";
}

std::string OtherGameVersionNotice(std::string_view from, std::string_view version) {
  return "Korvane " + std::string(version) + " tried to join from " + std::string(from) +
         "; this is Korvane " + std::string(kGameVersion) + ".";
}

std::string WrongCodeNotice(std::string_view from) {
  return "A game tried to join from " + std::string(from) + " with a wrong match code.";
}

std::string AndMoreNotice(std::string_view notice, int64_t more) {
  std::string line(notice);
  // The final period is removed so that the count fits inside the sentence. Example: "A game tried
  // to join from X with a wrong match code." with 4 becomes "... wrong match code (and 4 more like
  // it)."
  if (!line.empty() && line.back() == '.') line.pop_back();
  return line + " (and " + std::to_string(more) + " more like it).";
}

std::string JoinedText(std::string_view guest) {
  return "Player 2 joined from " + std::string(guest) + ".";
}

std::string HostWaitText(uint16_t port, uint32_t code) {
  return "Waiting for Player 2 to join on port " + std::to_string(port) + " with code " +
         MatchCodeText(code) + "...";
}

}  // namespace korvane
