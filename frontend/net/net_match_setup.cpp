// A network match on its way to starting.
#include "frontend/net/net_match_setup.h"

#include "frontend/net/host_address.h"
#include "frontend/net/net_texts.h"

namespace korvane {

std::unique_ptr<NetMatchSetup> NetMatchSetup::Host(NetworkGate& gate, TickSource& clock,
                                                   uint16_t port, const MatchSettings& settings,
                                                   uint32_t matchId, uint32_t code) {
  std::unique_ptr<NetMatchSetup> setup(new NetMatchSetup(gate, clock));
  // The requested port is stored first so that a failure, and Port(), can still report it.
  setup->port_ = port;
  setup->code_ = code;
  OpenedLink opened = gate.Listen(port);
  if (!opened.link) {
    setup->Fail("A network match cannot be hosted on port " + std::to_string(port) + ": " +
                opened.error);
    return setup;
  }
  // When 0 was asked for, the port the system actually chose replaces it, if the gate reports one.
  setup->port_ = opened.port != 0 ? opened.port : port;
  setup->link_ = std::move(opened.link);
  // The lobby holds a reference to *link_, so link_ must outlive lobby_.
  setup->lobby_.emplace(*setup->link_, clock, settings, matchId, code);
  return setup;
}

std::unique_ptr<NetMatchSetup> NetMatchSetup::Join(NetworkGate& gate, TickSource& clock,
                                                   std::string_view where, uint32_t nonce,
                                                   uint32_t code) {
  std::unique_ptr<NetMatchSetup> setup(new NetMatchSetup(gate, clock));
  setup->where_ = std::string(where);
  setup->nonce_ = nonce;
  setup->code_ = code;
  const HostAddressRead read = ReadHostAddress(where);
  if (!read.address) {
    setup->Fail("\"" + setup->where_ + "\" is not a place to join: " + read.error);
    return setup;
  }
  // Only starts the lookup. Later Polls collect its result through LookedUp.
  gate.LookUp(read.address->host, read.address->port);
  setup->lookingUp_ = true;
  return setup;
}

void NetMatchSetup::Fail(std::string why) {
  state_ = State::Failed;
  failure_ = std::move(why);
  // lobby_ and join_ hold references to *link_, so they are destroyed before the link they use.
  lobby_.reset();
  join_.reset();
  link_.reset();
}

// The first address the system prefers; the handshake's own time limit covers one that does not
// answer.
void NetMatchSetup::Connect(const HostAddresses& found) {
  lookingUp_ = false;
  if (found.addresses.empty()) {
    Fail("Korvane could not find " + where_ + ": " + found.error);
    return;
  }
  OpenedLink opened = gate_.Connect(found.addresses.front());
  if (!opened.link) {
    Fail("Korvane could not reach " + where_ + ": " + opened.error);
    return;
  }
  link_ = std::move(opened.link);
  // join_ is set only after link_ exists, and it refers to it.
  join_.emplace(*link_, clock_, nonce_, code_);
}

NetMatchSetup::State NetMatchSetup::Poll() {
  if (state_ != State::Waiting) return state_;
  // A host only runs its lobby; the lookup and the guest steps never apply to it.
  if (lobby_) {
    if (lobby_->Poll()) state_ = State::Ready;
    return state_;
  }
  if (lookingUp_) {
    const std::optional<HostAddresses> found = gate_.LookedUp();
    // Stays Waiting until the lookup reports a result.
    if (!found) return state_;
    Connect(*found);
    // After a successful Connect, control falls through so that the same pass already sends the
    // first Join.
    if (state_ != State::Waiting) return state_;
  }
  // join_ is set here: a guest that is still Waiting and not looking up has passed through Connect
  // successfully.
  switch (join_->Poll()) {
    case GuestJoin::State::Asking:
      break;
    case GuestJoin::State::Joined:
      state_ = State::Ready;
      break;
    case GuestJoin::State::Failed:
      // The guest's failure becomes a readable message that names the address the player typed.
      Fail(JoinFailureText(join_->Failure(), where_, join_->HostVersion()));
      break;
  }
  return state_;
}

std::string NetMatchSetup::StatusText() const {
  // Empty once Ready or Failed.
  if (state_ != State::Waiting) return "";
  if (lobby_) return HostWaitText(port_, code_);
  if (lookingUp_) return "Looking up " + where_ + "...";
  return "Joining " + where_ + "...";
}

std::vector<std::string> NetMatchSetup::TakeNotices() {
  // Only a host receives notices; a guest always gets an empty list.
  return lobby_ ? lobby_->TakeNotices() : std::vector<std::string>{};
}

NetMatchStart NetMatchSetup::MatchStart() const {
  // Which side this is depends on lobby_. For a guest, this is valid only after Ready, when join_
  // holds the Welcome's data.
  return lobby_ ? lobby_->MatchStart() : join_->MatchStart();
}

}  // namespace korvane
