// Raw deflate (RFC 1951, no zlib or gzip wrapper) with zlib: the bytes the browser's
// CompressionStream('deflate-raw') writes and reads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvane {

std::string RawDeflate(std::string_view bytes);

// What inflating gave: the bytes unpacked, and whether the input was one whole deflate stream and
// nothing more. A stream that is cut short, damaged or followed by other bytes gives what could be
// unpacked before the trouble; one that would unpack to more than the limit stops there.
struct Inflated {
  std::string bytes;
  bool whole = false;
  bool tooBig = false;
};

Inflated RawInflate(std::string_view deflated, std::size_t largest);

}  // namespace korvane
