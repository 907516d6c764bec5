// Raw deflate with zlib.
#include "platform/raw_deflate.h"

#include <zlib.h>

#include <array>

namespace korvane {

namespace {

// Negative window bits: raw deflate, with the largest window (32 KB).
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kChunk = 16384;

Bytef* InputOf(std::string_view bytes) {
  // zlib's input pointer is not const but it only reads through it.
  return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

}  // namespace

std::string RawDeflate(std::string_view bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    return {};
  }
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = InputOf(bytes);
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(result == Z_STREAM_END ? stream.total_out : 0);
  deflateEnd(&stream);
  return out;
}

Inflated RawInflate(std::string_view deflated, std::size_t largest) {
  Inflated inflated;
  z_stream stream{};
  if (inflateInit2(&stream, kRawWindowBits) != Z_OK) return inflated;
  stream.next_in = InputOf(deflated);
  stream.avail_in = static_cast<uInt>(deflated.size());
  std::array<char, kChunk> chunk{};
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    result = inflate(&stream, Z_NO_FLUSH);
    const std::size_t made = chunk.size() - stream.avail_out;
    if (inflated.bytes.size() + made > largest) {
      inflated.tooBig = true;
      break;
    }
    inflated.bytes.append(chunk.data(), made);
  }
  // Z_BUF_ERROR: the input ended before the stream did. Z_DATA_ERROR: damaged.
  inflated.whole = !inflated.tooBig && result == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  return inflated;
}

}  // namespace korvane
