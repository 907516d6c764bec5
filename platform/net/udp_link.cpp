// UDP datagrams on a non-blocking socket.
#include "platform/net/udp_link.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvane {

namespace {

// Longer datagrams are no match's: they are dropped.
constexpr size_t kLargestDatagram = 2048;

// Reads errno, so it must run before any call that may change errno (see the saving around close
// in Listen).
std::string SystemError() {
  return std::strerror(errno);
}

// The IPv4 address inside an IPv4-mapped IPv6 one (::ffff:a.b.c.d), as an IPv4 address.
sockaddr_storage Unmapped(const sockaddr_storage& storage, socklen_t& length) {
  // Anything but IPv6 comes back unchanged, with `length` untouched.
  if (storage.ss_family != AF_INET6) return storage;
  const auto& six = reinterpret_cast<const sockaddr_in6&>(storage);
  if (!IN6_IS_ADDR_V4MAPPED(&six.sin6_addr)) return storage;
  sockaddr_storage four{};
  auto& in = reinterpret_cast<sockaddr_in&>(four);
  in.sin_family = AF_INET;
  in.sin_port = six.sin6_port;
  std::memcpy(&in.sin_addr, &six.sin6_addr.s6_addr[12], 4);
  // Shrunk so getnameinfo is given a sockaddr_in's size.
  length = sizeof in;
  return four;
}

}  // namespace

std::optional<SocketAddress> SocketAddress::FromText(const std::string& text) {
  std::string host;
  std::string port;
  // The bracketed form: "[::1]:41410" gives host "::1" and port "41410".
  if (text.starts_with('[')) {
    const size_t close = text.find("]:");
    if (close == std::string::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    const size_t colon = text.rfind(':');
    // Exactly one colon is allowed, so an unbracketed IPv6 address such as "::1:41410" is refused
    // rather than split at its last colon.
    if (colon == std::string::npos || text.find(':') != colon) return std::nullopt;
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  // AI_NUMERICHOST means no name is ever looked up here, so this never waits on the network, and
  // host names give nothing. Only the first result is kept.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return std::nullopt;
  SocketAddress address;
  std::memcpy(&address.storage, found->ai_addr, found->ai_addrlen);
  address.length = found->ai_addrlen;
  freeaddrinfo(found);
  return address;
}

std::string SocketAddress::Text() const {
  // A copy, because Unmapped may shrink it.
  socklen_t shownLength = length;
  const sockaddr_storage shown = Unmapped(storage, shownLength);
  char host[NI_MAXHOST];
  char port[NI_MAXSERV];
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&shown), shownLength, host, sizeof host, port,
                  sizeof port, NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
    return "?";
  }
  // IPv6 addresses are bracketed so that the port's colon cannot be confused with the address's
  // own colons; FromText reads this form back.
  return shown.ss_family == AF_INET6 ? "[" + std::string(host) + "]:" + port
                                     : std::string(host) + ":" + port;
}

// Addresses are compared as people write them: an IPv4 address mapped into IPv6 is that address.
bool SocketAddress::operator==(const SocketAddress& other) const {
  // The lengths play no part in the comparison.
  socklen_t ignored = 0;
  const sockaddr_storage mine = Unmapped(storage, ignored);
  const sockaddr_storage theirs = Unmapped(other.storage, ignored);
  // Only family, port and address bytes are compared; other sockaddr_in6 fields are not.
  if (mine.ss_family != theirs.ss_family) return false;
  if (mine.ss_family == AF_INET6) {
    const auto& a = reinterpret_cast<const sockaddr_in6&>(mine);
    const auto& b = reinterpret_cast<const sockaddr_in6&>(theirs);
    return a.sin6_port == b.sin6_port &&
           std::memcmp(&a.sin6_addr, &b.sin6_addr, sizeof a.sin6_addr) == 0;
  }
  const auto& a = reinterpret_cast<const sockaddr_in&>(mine);
  const auto& b = reinterpret_cast<const sockaddr_in&>(theirs);
  return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

std::optional<SocketAddress> UdpLink::ForSocket(const std::string& text) const {
  std::optional<SocketAddress> address = SocketAddress::FromText(text);
  // Only an IPv4 address meant for an IPv6 socket is rewritten; every other case returns what
  // FromText gave.
  if (!address || family_ != AF_INET6 || address->Family() != AF_INET) return address;
  const auto four = reinterpret_cast<const sockaddr_in&>(address->storage);
  SocketAddress mapped;
  auto& six = reinterpret_cast<sockaddr_in6&>(mapped.storage);
  six.sin6_family = AF_INET6;
  six.sin6_port = four.sin_port;
  // The ::ffff: prefix: `mapped` starts zeroed, so bytes 0 to 9 are already zero.
  six.sin6_addr.s6_addr[10] = 0xFF;
  six.sin6_addr.s6_addr[11] = 0xFF;
  std::memcpy(&six.sin6_addr.s6_addr[12], &four.sin_addr, 4);
  mapped.length = sizeof six;
  return mapped;
}

UdpOpened UdpLink::Listen(uint16_t port) {
  int fd = socket(AF_INET6, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd >= 0) {
    const int both = 0;
    // With IPV6_V6ONLY off, IPv4 guests arrive on the same socket as mapped addresses. The result
    // is not checked, so the system's default stands if this fails.
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &both, sizeof both);
    sockaddr_in6 any{};
    any.sin6_family = AF_INET6;
    any.sin6_addr = in6addr_any;
    any.sin6_port = htons(port);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) == 0) {
      return {std::unique_ptr<UdpLink>(new UdpLink(fd, AF_INET6)), {}};
    }
    const int bindError = errno;
    close(fd);
    // Falls back to IPv4 only when IPv6 itself is unavailable; other errors, such as a port in
    // use, are returned. errno is restored because close may have changed it.
    if (bindError != EADDRNOTAVAIL && bindError != EAFNOSUPPORT) {
      errno = bindError;
      return {nullptr, SystemError()};
    }
  }
  // Also reached when the IPv6 socket could not be made at all.
  fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return {nullptr, SystemError()};
  sockaddr_in any{};
  any.sin_family = AF_INET;
  any.sin_addr.s_addr = htonl(INADDR_ANY);
  any.sin_port = htons(port);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
    const std::string error = SystemError();
    close(fd);
    return {nullptr, error};
  }
  return {std::unique_ptr<UdpLink>(new UdpLink(fd, AF_INET)), {}};
}

UdpOpened UdpLink::Connect(const std::string& host) {
  const std::optional<SocketAddress> address = SocketAddress::FromText(host);
  if (!address) return {nullptr, "not an address with a port"};
  const int fd = socket(address->Family(), SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return {nullptr, SystemError()};
  // Owned before connect, so the destructor closes the descriptor if connect fails.
  std::unique_ptr<UdpLink> link(new UdpLink(fd, address->Family()));
  // From now on the system itself drops datagrams from any other address.
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address->storage), address->length) != 0) {
    return {nullptr, SystemError()};
  }
  // With `peer_` set, Receive marks the peer's datagrams and Send uses send rather than sendto.
  link->peer_ = address;
  link->connected_ = true;
  return {std::move(link), {}};
}

UdpLink::~UdpLink() {
  close(socket_);
}

std::optional<Datagram> UdpLink::Receive() {
  uint8_t buffer[kLargestDatagram];
  while (true) {
    SocketAddress from;
    from.length = sizeof from.storage;
    // MSG_TRUNC makes recvfrom return the datagram's full length, so a longer one can be
    // recognised below and dropped whole rather than passed on cut short.
    const ssize_t received = recvfrom(socket_, buffer, sizeof buffer, MSG_TRUNC,
                                      reinterpret_cast<sockaddr*>(&from.storage), &from.length);
    if (received < 0) {
      // A connected socket hears that nothing listens at the peer's port; that is no datagram.
      if (errno == ECONNREFUSED) {
        // The refusal is kept for TakeRefusal, and reading goes on for a real datagram.
        refused_ = true;
        continue;
      }
      if (errno == EINTR) continue;
      // On a non-blocking socket this is also how "nothing waiting" ends the loop.
      return std::nullopt;
    }
    if (static_cast<size_t>(received) > sizeof buffer) continue;
    // The comparison treats a mapped IPv4 address as that IPv4 address.
    const bool fromPeer = peer_ && from == *peer_;
    return Datagram{{buffer, buffer + received}, from.Text(), fromPeer};
  }
}

void UdpLink::Send(std::span<const uint8_t> bytes) {
  // Without a tied peer the bytes are dropped. Send results are ignored: a failed send counts as
  // lost.
  if (!peer_) return;
  if (connected_) {
    send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  } else {
    sendto(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL,
           reinterpret_cast<const sockaddr*>(&peer_->storage), peer_->length);
  }
}

void UdpLink::SendTo(const std::string& to, std::span<const uint8_t> bytes) {
  // An address that cannot be read is dropped without a word.
  const std::optional<SocketAddress> address = ForSocket(to);
  if (!address) return;
  sendto(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL,
         reinterpret_cast<const sockaddr*>(&address->storage), address->length);
}

// A host's socket stays open to others (a late guest hears that the host is busy): the peer is
// told apart by its address.
bool UdpLink::TieTo(const std::string& peer) {
  const std::optional<SocketAddress> address = ForSocket(peer);
  if (!address) return false;
  // A link made by Connect is reconnected, so the system filters for the new peer; a listening
  // link only records the peer and sends with sendto.
  if (connected_) {
    if (connect(socket_, reinterpret_cast<const sockaddr*>(&address->storage), address->length) !=
        0) {
      return false;
    }
  }
  // Changed only after connect succeeds, so a failure leaves the old tie in place.
  peer_ = address;
  return true;
}

bool UdpLink::TakeRefusal() {
  // Read and cleared together, so each refusal is reported once.
  const bool refused = refused_;
  refused_ = false;
  return refused;
}

uint16_t UdpLink::LocalPort() const {
  sockaddr_storage own{};
  socklen_t length = sizeof own;
  // 0 when the system cannot say; this is how a link opened on port 0 learns the port it got.
  if (getsockname(socket_, reinterpret_cast<sockaddr*>(&own), &length) != 0) return 0;
  if (own.ss_family == AF_INET6)
    return ntohs(reinterpret_cast<const sockaddr_in6*>(&own)->sin6_port);
  return ntohs(reinterpret_cast<const sockaddr_in*>(&own)->sin_port);
}

}  // namespace korvane
