// Starting a network match: Join, Welcome and Refuse.
#include "frontend/net/net_lobby.h"

#include "frontend/net/net_texts.h"

namespace korvane {

HostLobby::HostLobby(DatagramLink& link, MatchSettings settings, uint32_t matchId,
                     std::string_view gameVersion)
    : link_(link), settings_(settings), matchId_(matchId), gameVersion_(gameVersion) {}

bool HostLobby::Poll() {
  while (!joined_) {
    std::optional<Datagram> datagram = link_.Receive();
    if (!datagram) break;
    const PacketRead read = ReadPacket(datagram->bytes);
    if (read.status == PacketStatus::OtherVersion) {
      notices_.push_back(OtherNetVersionNotice(datagram->from, read.version));
      if (WorthAVersionAnswer(datagram->bytes)) link_.SendTo(datagram->from, VersionOnlyPacket());
    } else if (read.status == PacketStatus::Ok) {
      if (const auto* join = std::get_if<JoinPacket>(&*read.packet)) Answer(*join, datagram->from);
    }
  }
  return joined_;
}

void HostLobby::Answer(const JoinPacket& join, const std::string& from) {
  if (join.gameVersion != gameVersion_) {
    RefusePacket refuse;
    refuse.nonce = join.nonce;
    refuse.reason = RefuseReason::OtherGameVersion;
    refuse.gameVersion = gameVersion_;
    link_.SendTo(from, EncodePacket(refuse));
    notices_.push_back(OtherGameVersionNotice(from, join.gameVersion));
    return;
  }
  if (!link_.TieTo(from)) return;
  WelcomePacket welcome;
  welcome.nonce = join.nonce;
  welcome.matchId = matchId_;
  welcome.echo = join.sentAt;
  welcome.gameVersion = gameVersion_;
  welcome.settings = settings_;
  welcome_ = EncodePacket(welcome);
  link_.Send(welcome_);
  guest_ = from;
  guestNonce_ = join.nonce;
  joined_ = true;
}

NetMatchStart HostLobby::MatchStart() const {
  NetMatchStart start;
  start.side = NetSide::Host;
  start.matchId = matchId_;
  start.settings = settings_;
  start.guestNonce = guestNonce_;
  start.welcome = welcome_;
  return start;
}

std::vector<std::string> HostLobby::TakeNotices() {
  std::vector<std::string> taken = std::move(notices_);
  notices_.clear();
  return taken;
}

GuestJoin::GuestJoin(DatagramLink& link, TickSource& clock, uint32_t nonce,
                     std::string_view gameVersion)
    : link_(link),
      clock_(clock),
      nonce_(nonce),
      gameVersion_(gameVersion),
      startedAt_(clock.TickCount()) {}

GuestJoin::State GuestJoin::Poll() {
  if (state_ != State::Asking) return state_;
  const uint32_t now = clock_.TickCount();
  Read(now);
  if (state_ != State::Asking) return state_;
  if (now - startedAt_ >= kGiveUpMs) state_ = State::Failed;
  if (!asked_ || now - lastAsked_ >= kAskEveryMs) Ask(now);
  return state_;
}

void GuestJoin::Ask(uint32_t now) {
  JoinPacket join;
  join.nonce = nonce_;
  join.sentAt = now;
  join.gameVersion = gameVersion_;
  link_.Send(EncodePacket(join));
  asked_ = true;
  lastAsked_ = now;
}

void GuestJoin::Read(uint32_t now) {
  while (std::optional<Datagram> datagram = link_.Receive()) {
    const PacketRead read = ReadPacket(datagram->bytes);
    if (read.status == PacketStatus::OtherVersion) {
      state_ = State::Failed;
      failure_ = JoinFailure::OtherNetVersion;
      hostVersion_ = std::to_string(read.version);
      return;
    }
    if (read.status != PacketStatus::Ok) continue;
    if (const auto* refuse = std::get_if<RefusePacket>(&*read.packet)) {
      if (refuse->nonce != nonce_) continue;
      state_ = State::Failed;
      failure_ =
          refuse->reason == RefuseReason::Busy ? JoinFailure::Busy : JoinFailure::OtherGameVersion;
      hostVersion_ = refuse->gameVersion;
      return;
    }
    const auto* welcome = std::get_if<WelcomePacket>(&*read.packet);
    if (!welcome || welcome->nonce != nonce_) continue;
    if (welcome->gameVersion != gameVersion_) {
      state_ = State::Failed;
      failure_ = JoinFailure::OtherGameVersion;
      hostVersion_ = welcome->gameVersion;
      return;
    }
    start_.side = NetSide::Guest;
    start_.matchId = welcome->matchId;
    start_.settings = welcome->settings;
    start_.roundTripMs = now - welcome->echo;
    state_ = State::Joined;
    return;
  }
}

}  // namespace korvane
