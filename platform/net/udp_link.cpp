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

std::string SystemError(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

}  // namespace

std::optional<SocketAddress> SocketAddress::FromText(const std::string& text) {
  std::string host;
  std::string port;
  if (text.starts_with('[')) {
    const size_t close = text.find("]:");
    if (close == std::string::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || text.find(':') != colon) return std::nullopt;
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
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
  char host[NI_MAXHOST];
  char port[NI_MAXSERV];
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&storage), length, host, sizeof host, port,
                  sizeof port, NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
    return "?";
  }
  return Family() == AF_INET6 ? "[" + std::string(host) + "]:" + port
                              : std::string(host) + ":" + port;
}

bool SocketAddress::operator==(const SocketAddress& other) const {
  if (Family() != other.Family()) return false;
  if (Family() == AF_INET6) {
    const auto& a = reinterpret_cast<const sockaddr_in6&>(storage);
    const auto& b = reinterpret_cast<const sockaddr_in6&>(other.storage);
    return a.sin6_port == b.sin6_port &&
           std::memcmp(&a.sin6_addr, &b.sin6_addr, sizeof a.sin6_addr) == 0;
  }
  const auto& a = reinterpret_cast<const sockaddr_in&>(storage);
  const auto& b = reinterpret_cast<const sockaddr_in&>(other.storage);
  return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

UdpOpened UdpLink::Listen(uint16_t port) {
  int fd = socket(AF_INET6, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd >= 0) {
    const int both = 0;
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &both, sizeof both);
    sockaddr_in6 any{};
    any.sin6_family = AF_INET6;
    any.sin6_addr = in6addr_any;
    any.sin6_port = htons(port);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) == 0) {
      return {std::unique_ptr<UdpLink>(new UdpLink(fd)), {}};
    }
    const int bindError = errno;
    close(fd);
    if (bindError != EADDRNOTAVAIL && bindError != EAFNOSUPPORT) {
      errno = bindError;
      return {nullptr, SystemError("cannot use UDP port " + std::to_string(port))};
    }
  }
  fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return {nullptr, SystemError("cannot open a UDP socket")};
  sockaddr_in any{};
  any.sin_family = AF_INET;
  any.sin_addr.s_addr = htonl(INADDR_ANY);
  any.sin_port = htons(port);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
    const std::string error = SystemError("cannot use UDP port " + std::to_string(port));
    close(fd);
    return {nullptr, error};
  }
  return {std::unique_ptr<UdpLink>(new UdpLink(fd)), {}};
}

UdpOpened UdpLink::Connect(const std::string& host) {
  const std::optional<SocketAddress> address = SocketAddress::FromText(host);
  if (!address) return {nullptr, "'" + host + "' is not an address with a port"};
  const int fd = socket(address->Family(), SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return {nullptr, SystemError("cannot open a UDP socket")};
  std::unique_ptr<UdpLink> link(new UdpLink(fd));
  if (!link->TieTo(host)) return {nullptr, SystemError("cannot reach " + host)};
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
    const ssize_t received = recvfrom(socket_, buffer, sizeof buffer, MSG_TRUNC,
                                      reinterpret_cast<sockaddr*>(&from.storage), &from.length);
    if (received < 0) {
      // A tied socket hears of a peer that is not (yet) listening; that is no datagram.
      if (errno == ECONNREFUSED || errno == EINTR) continue;
      return std::nullopt;
    }
    if (static_cast<size_t>(received) > sizeof buffer) continue;
    // Datagrams that came before the socket was tied may still be queued.
    if (peer_ && !(from == *peer_)) continue;
    return Datagram{{buffer, buffer + received}, from.Text()};
  }
}

void UdpLink::Send(std::span<const uint8_t> bytes) {
  if (!peer_) return;
  send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void UdpLink::SendTo(const std::string& to, std::span<const uint8_t> bytes) {
  const std::optional<SocketAddress> address = SocketAddress::FromText(to);
  if (!address) return;
  sendto(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL,
         reinterpret_cast<const sockaddr*>(&address->storage), address->length);
}

bool UdpLink::TieTo(const std::string& peer) {
  const std::optional<SocketAddress> address = SocketAddress::FromText(peer);
  if (!address) return false;
  // From now on the system itself drops datagrams from any other address.
  if (connect(socket_, reinterpret_cast<const sockaddr*>(&address->storage), address->length) !=
      0) {
    return false;
  }
  peer_ = address;
  return true;
}

uint16_t UdpLink::LocalPort() const {
  sockaddr_storage own{};
  socklen_t length = sizeof own;
  if (getsockname(socket_, reinterpret_cast<sockaddr*>(&own), &length) != 0) return 0;
  if (own.ss_family == AF_INET6)
    return ntohs(reinterpret_cast<const sockaddr_in6*>(&own)->sin6_port);
  return ntohs(reinterpret_cast<const sockaddr_in*>(&own)->sin_port);
}

}  // namespace korvane
