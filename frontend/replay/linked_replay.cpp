// The replay a match link held, or what is wrong with the link.
#include "frontend/replay/linked_replay.h"

namespace korvane {

namespace {

std::string FaultText(LinkFault fault) {
  switch (fault) {
    case LinkFault::None:
      return {};
    case LinkFault::NotALink:
      return "it is not a match link: a match link holds '" + std::string(kWatchFragment) +
             "' and the match after it";
    case LinkFault::Empty:
      return "the link holds no match after '" + std::string(kWatchFragment) + "'";
    case LinkFault::BadCharacter:
      return "the link is damaged: it has characters a match link never has";
    case LinkFault::Damaged:
      return "the link is damaged or cut short: its replay does not unpack whole";
    case LinkFault::TooBig:
      return "the link's replay is too big to be a replay";
  }
  return {};
}

}  // namespace

ReplayReadResult ReadUnpackedLink(const UnpackedLink& link) {
  if (link.fault != LinkFault::None && link.fault != LinkFault::Damaged) {
    return {std::nullopt, FaultText(link.fault)};
  }
  ReplayReadResult read = ReadReplayText(link.text);
  // A replay that reads whole was checked line by line, even if what followed it was damaged.
  if (!read.replay && link.fault == LinkFault::Damaged) {
    read.error = FaultText(link.fault) + ": " + read.error;
  }
  return read;
}

}  // namespace korvane
