// Datagrams over UDP, IPv6 and IPv4, on a socket that never waits: the network side of a network
// match.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/datagram_link.h"

namespace korvane {

// An address as numbers ("192.0.2.7:41410", "[2001:db8::7]:41410"), read into the form the socket
// calls take; nothing for any other text. Written back as people write it: an IPv4 address that
// came through an IPv6 socket ("[::ffff:192.0.2.7]") is written as IPv4.
struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;

  static std::optional<SocketAddress> FromText(const std::string& text);
  std::string Text() const;
  int Family() const { return storage.ss_family; }
  bool operator==(const SocketAddress& other) const;
};

class UdpLink;

// A link, or why there is none (the system's words).
struct UdpOpened {
  std::unique_ptr<UdpLink> link;
  std::string error;
};

class UdpLink final : public DatagramLink {
 public:
  // Waits for a guest on `port` of every address of the machine: IPv6 and IPv4 on one socket, or
  // IPv4 alone where the machine has no IPv6. Port 0 lets the system choose.
  static UdpOpened Listen(uint16_t port);
  // Tied to `host` (an address as numbers), from a port the system chooses; the system drops what
  // others send it and says when nothing listens at the host's port.
  static UdpOpened Connect(const std::string& host);

  ~UdpLink() override;
  UdpLink(const UdpLink&) = delete;
  UdpLink& operator=(const UdpLink&) = delete;

  std::optional<Datagram> Receive() override;
  void Send(std::span<const uint8_t> bytes) override;
  void SendTo(const std::string& to, std::span<const uint8_t> bytes) override;
  bool TieTo(const std::string& peer) override;
  bool TakeRefusal() override;

  // The socket, for a tool that waits for datagrams with poll().
  int Descriptor() const { return socket_; }
  uint16_t LocalPort() const;

 private:
  UdpLink(int socket, int family) : socket_(socket), family_(family) {}
  // `address` in the socket's own family: an IPv4 address mapped into IPv6 for an IPv6 socket.
  std::optional<SocketAddress> ForSocket(const std::string& text) const;

  int socket_;
  int family_;
  std::optional<SocketAddress> peer_;
  bool connected_ = false;  // the system ties the socket to the peer
  bool refused_ = false;
};

}  // namespace korvane
