// Fuzzes the network packet reader: it never reads past the datagram (given a buffer of exactly its
// size), and a packet it takes writes out to the very bytes it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "frontend/net/packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const korvane::PacketRead read = korvane::ReadPacket(bytes);
  if (read.status != korvane::PacketStatus::Ok) {
    if (read.packet) std::abort();
    return 0;
  }
  if (!read.packet || korvane::EncodePacket(*read.packet) != bytes) std::abort();
  return 0;
}
