// What a network match needs of the network: datagrams to and from one other game, never waiting.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvane {

struct Datagram {
  std::vector<uint8_t> bytes;
  std::string from;  // the sender's address as people write it: "192.0.2.7:41410", "[::1]:41410"
  bool fromPeer = false;  // sent by the peer the link is tied to
};

// Datagrams may be lost, come twice or out of order; the match's packets allow for that.
class DatagramLink {
 public:
  virtual ~DatagramLink() = default;

  // The next datagram that has arrived, or nothing when none is waiting; never waits. A link tied
  // to a peer still hears others (a host answers them that it is busy): `fromPeer` tells them
  // apart.
  virtual std::optional<Datagram> Receive() = 0;

  // Sends to the tied peer. A datagram that cannot be sent is lost, as the network may lose any.
  virtual void Send(std::span<const uint8_t> bytes) = 0;

  // Sends to an address Receive gave (a host answering a guest, or someone else).
  virtual void SendTo(const std::string& to, std::span<const uint8_t> bytes) = 0;

  // From now on Send goes to `peer` (an address Receive gave). False when the address cannot be
  // used.
  virtual bool TieTo(const std::string& peer) = 0;

  // Whether the system said, since the last call, that nothing listens at the peer's port (a link
  // made to reach one host hears it; a host's link does not).
  virtual bool TakeRefusal() { return false; }
};

}  // namespace korvane
