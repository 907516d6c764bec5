// Starting a network match: Join, Welcome and Refuse.
#include "frontend/net/net_lobby.h"

#include "frontend/net/net_texts.h"

namespace korvane {

namespace {

constexpr uint32_t kNoticeEveryMs = 1000;
// Joins weighed from one address, a second and at once; addresses remembered at most.
constexpr double kJoinsPerAddress = 2;
constexpr double kJoinBurst = 4;
constexpr size_t kAddressesRemembered = 256;

}  // namespace

// Each call replaces the kind's stored text with the newest and adds one to its count. Take then
// shows only that newest line, and the count says how many others came with it.
void NoticeTally::Note(Kind kind, std::string text) {
  Tally& tally = tallies_[kind];
  tally.latest = std::move(text);
  ++tally.count;
}

// Walks the kinds in the map's key order. Each kind yields at most one line per call, and only
// when it has news and its last line is at least kNoticeEveryMs old.
std::vector<std::string> NoticeTally::Take(uint32_t nowMs) {
  std::vector<std::string> due;
  for (auto& [kind, tally] : tallies_) {
    // A kind never shown passes at once. The subtraction is on uint32_t, so it stays correct when
    // the tick count wraps. Example: shownAt 4294967000 and nowMs 704 gives 1000, which is due.
    if (tally.count == 0 || (tally.shown && nowMs - tally.shownAt < kNoticeEveryMs)) continue;
    // With a count of 5, the latest text goes through AndMoreNotice with 4, giving one line such
    // as "... (and 4 more like it)."
    due.push_back(tally.count == 1 ? tally.latest : AndMoreNotice(tally.latest, tally.count - 1));
    // The count goes back to zero, but shown and shownAt stay set. A later notice of this kind
    // therefore waits out the rest of the second.
    tally.count = 0;
    tally.shown = true;
    tally.shownAt = nowMs;
  }
  return due;
}

HostLobby::HostLobby(DatagramLink& link, TickSource& clock, MatchSettings settings,
                     uint32_t matchId, uint32_t code, std::string_view gameVersion)
    : link_(link),
      clock_(clock),
      settings_(settings),
      matchId_(matchId),
      code_(code),
      gameVersion_(gameVersion) {}

bool HostLobby::Poll() {
  const uint32_t now = clock_.TickCount();
  // Stops reading as soon as a guest has joined. Datagrams queued after the Join stay on the link
  // for the match that takes it over.
  for (size_t i = 0; i < kMaxDatagramsPerPass && !joined_; ++i) {
    std::optional<Datagram> datagram = link_.Receive();
    if (!datagram) break;
    const PacketRead read = ReadPacket(datagram->bytes);
    // Every packet of another network version is noted for the player. It gets an answer only if
    // WorthAVersionAnswer accepts its bytes and the shared answers_ budget has room, so a flood
    // gets few replies.
    if (read.status == PacketStatus::OtherVersion) {
      notices_.Note(NoticeTally::Kind::OtherNetVersion,
                    OtherNetVersionNotice(datagram->from, read.version));
      if (WorthAVersionAnswer(datagram->bytes) && answers_.Allow(now)) {
        link_.SendTo(datagram->from, VersionOnlyPacket());
      }
    } else if (read.status == PacketStatus::Ok) {
      // Well-formed packets that are not Joins are ignored here.
      if (const auto* join = std::get_if<JoinPacket>(&*read.packet)) {
        Answer(*join, datagram->from, now);
      }
    }
  }
  return joined_;
}

// A few Joins a second from each address at most, and a few dozen in all.
bool HostLobby::Weighed(const std::string& from, uint32_t now) {
  auto found = joinsFrom_.find(from);
  if (found == joinsFrom_.end()) {
    // Once kAddressesRemembered addresses are held, every entry is dropped, not just the oldest.
    // Any address seen again then starts over with a full burst.
    if (joinsFrom_.size() >= kAddressesRemembered) joinsFrom_.clear();
    found = joinsFrom_.emplace(from, RateLimit(kJoinsPerAddress, kJoinBurst)).first;
  }
  // The per-address limit is checked first. Because of &&, a Join refused by its own address's
  // limit does not use up the global joinsWeighed_ budget.
  return found->second.Allow(now) && joinsWeighed_.Allow(now);
}

void HostLobby::Answer(const JoinPacket& join, const std::string& from, uint32_t now) {
  // Weighing comes before any check, so Joins carrying the right code also count against both
  // budgets. One that is over budget gets no answer at all.
  if (!Weighed(from, now)) return;
  RefusePacket refuse;
  refuse.nonce = join.nonce;
  // The refusal names the host's game version so the guest can report it, and it echoes the
  // guest's nonce so the guest can tell the answer is for its own attempt.
  refuse.gameVersion = gameVersion_;
  if (join.gameVersion != gameVersion_) {
    refuse.reason = RefuseReason::OtherGameVersion;
    link_.SendTo(from, EncodePacket(refuse));
    notices_.Note(NoticeTally::Kind::OtherGameVersion,
                  OtherGameVersionNotice(from, join.gameVersion));
    return;
  }
  // The code is checked only once the versions match, so a guest of another version always hears
  // OtherGameVersion, never WrongCode.
  if (join.code != code_) {
    refuse.reason = RefuseReason::WrongCode;
    link_.SendTo(from, EncodePacket(refuse));
    notices_.Note(NoticeTally::Kind::WrongCode, WrongCodeNotice(from));
    return;
  }
  // If the link cannot be tied to this address, the Join is dropped silently. The lobby keeps
  // waiting, and a repeated Join may succeed.
  if (!link_.TieTo(from)) return;
  WelcomePacket welcome;
  welcome.nonce = join.nonce;
  welcome.matchId = matchId_;
  // Echoes the guest's own sentAt, so the guest can work out the round trip from its own clock
  // alone.
  welcome.echo = join.sentAt;
  welcome.gameVersion = gameVersion_;
  welcome.settings = settings_;
  // The encoded Welcome is kept so that MatchStart can pass the same bytes on to the match.
  welcome_ = EncodePacket(welcome);
  link_.Send(welcome_);
  guest_ = from;
  guestNonce_ = join.nonce;
  joined_ = true;
}

// Before a guest joins, guest_ and welcome_ are empty and guestNonce_ is 0.
NetMatchStart HostLobby::MatchStart() const {
  NetMatchStart start;
  start.side = NetSide::Host;
  start.matchId = matchId_;
  start.settings = settings_;
  start.guestNonce = guestNonce_;
  start.welcome = welcome_;
  start.guest = guest_;
  return start;
}

std::vector<std::string> HostLobby::TakeNotices() {
  return notices_.Take(clock_.TickCount());
}

// startedAt_ is read at construction, so kGiveUpMs counts from here, not from the first Poll.
GuestJoin::GuestJoin(DatagramLink& link, TickSource& clock, uint32_t nonce, uint32_t code,
                     std::string_view gameVersion)
    : link_(link),
      clock_(clock),
      nonce_(nonce),
      code_(code),
      gameVersion_(gameVersion),
      startedAt_(clock.TickCount()) {}

GuestJoin::State GuestJoin::Poll() {
  if (state_ != State::Asking) return state_;
  const uint32_t now = clock_.TickCount();
  // Answers are read before the time limit is checked, so a Welcome that arrives on the last pass
  // still wins.
  Read(now);
  if (state_ != State::Asking) return state_;
  // A closed port is asked about only after a Join has gone out, since before that nothing was
  // sent to be refused.
  if (asked_ && link_.TakeRefusal()) {
    Fail(JoinFailure::PortClosed);
    return state_;
  }
  // Giving up leaves failure_ at its default, NoAnswer. Example: startedAt_ 1000 and now 11000
  // gives a difference of 10000, which reaches kGiveUpMs.
  if (now - startedAt_ >= kGiveUpMs) state_ = State::Failed;
  // The first Poll asks at once, then again every kAskEveryMs. The uint32_t subtraction tolerates
  // the tick count wrapping.
  if (!asked_ || now - lastAsked_ >= kAskEveryMs) Ask(now);
  return state_;
}

void GuestJoin::Ask(uint32_t now) {
  JoinPacket join;
  join.nonce = nonce_;
  join.sentAt = now;
  join.gameVersion = gameVersion_;
  join.code = code_;
  link_.Send(EncodePacket(join));
  asked_ = true;
  lastAsked_ = now;
}

void GuestJoin::Fail(JoinFailure failure, std::string hostVersion) {
  state_ = State::Failed;
  failure_ = failure;
  hostVersion_ = std::move(hostVersion);
}

void GuestJoin::Read(uint32_t now) {
  for (size_t i = 0; i < kMaxDatagramsPerPass; ++i) {
    std::optional<Datagram> datagram = link_.Receive();
    if (!datagram) return;
    const PacketRead read = ReadPacket(datagram->bytes);
    // Any packet of another network version ends the attempt, whatever its nonce. Its version
    // number is kept as text for the failure message.
    if (read.status == PacketStatus::OtherVersion) {
      return Fail(JoinFailure::OtherNetVersion, std::to_string(read.version));
    }
    // A malformed packet ends the attempt only if it answers this nonce. Other unreadable packets
    // are skipped.
    if (read.status == PacketStatus::Malformed && read.answerTo == nonce_) {
      return Fail(JoinFailure::Unreadable);
    }
    if (read.status != PacketStatus::Ok) continue;
    if (const auto* refuse = std::get_if<RefusePacket>(&*read.packet)) {
      if (refuse->nonce != nonce_) continue;
      switch (refuse->reason) {
        case RefuseReason::Busy:
          return Fail(JoinFailure::Busy, refuse->gameVersion);
        case RefuseReason::WrongCode:
          return Fail(JoinFailure::WrongCode, refuse->gameVersion);
        case RefuseReason::OtherGameVersion:
          return Fail(JoinFailure::OtherGameVersion, refuse->gameVersion);
      }
      // A reason outside the three cases named above counts as Unreadable.
      return Fail(JoinFailure::Unreadable);
    }
    const auto* welcome = std::get_if<WelcomePacket>(&*read.packet);
    if (!welcome || welcome->nonce != nonce_) continue;
    // A Welcome from another game version is refused on this side too, even though it carries this
    // attempt's nonce.
    if (welcome->gameVersion != gameVersion_) {
      return Fail(JoinFailure::OtherGameVersion, welcome->gameVersion);
    }
    start_.side = NetSide::Guest;
    start_.matchId = welcome->matchId;
    start_.settings = welcome->settings;
    // echo is the sentAt of whichever Join the host answered, so a Join sent at tick 2000 and
    // answered at tick 2060 gives 60.
    start_.roundTripMs = now - welcome->echo;
    state_ = State::Joined;
    return;
  }
}

}  // namespace korvane
