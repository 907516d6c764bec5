// The Mersenne Twister's state between the two text forms.
#include "platform/mersenne_state.h"

#include <cstddef>

namespace korvane {

namespace {

// std::mt19937_64's parameters.
constexpr int kShift = 156;  // m
constexpr uint64_t kMatrix = 0xB5026F5AA96619E9ULL;
constexpr uint64_t kLowerMask = (uint64_t{1} << 31) - 1;
constexpr uint64_t kUpperMask = ~kLowerMask;

}  // namespace

// With X the values made, X[312 + j] = buffer[j], and the values X[position..311] of the block
// before are wanted. Each made value is X[k + 312] = X[k + 156] ^ twist(y), where y joins the
// upper 33 bits of X[k] and the lower 31 of X[k + 1], and twist(y) = y >> 1, xor the matrix when
// y is odd. The matrix's top bit is set and y >> 1's is not, so twist(y) gives y back: step k
// tells X[k]'s upper bits and X[k + 1]'s lower ones. Going down from k = 311, X[k + 156] is
// always known by then: from the buffer, or worked out at an earlier step.
MersenneWords LastMadeWords(const MersenneWords& buffer, int position) {
  if (position >= kMersenneWords) return buffer;
  std::array<uint64_t, 2 * kMersenneWords> made{};
  for (int j = 0; j < kMersenneWords; ++j)
    made[static_cast<std::size_t>(kMersenneWords + j)] = buffer[static_cast<std::size_t>(j)];
  const int lowest = position > 0 ? position - 1 : 0;
  for (int k = kMersenneWords - 1; k >= lowest; --k) {
    uint64_t twisted = made[static_cast<std::size_t>(k + kMersenneWords)] ^
                       made[static_cast<std::size_t>(k + kShift)];
    const bool odd = (twisted >> 63) != 0;
    if (odd) twisted ^= kMatrix;
    const uint64_t y = (twisted << 1) | (odd ? 1 : 0);
    auto& older = made[static_cast<std::size_t>(k)];
    older = (older & kLowerMask) | (y & kUpperMask);
    if (k + 1 < kMersenneWords) {
      auto& newer = made[static_cast<std::size_t>(k + 1)];
      newer = (newer & kUpperMask) | (y & kLowerMask);
    }
  }
  MersenneWords last{};
  for (int j = 0; j < kMersenneWords; ++j)
    last[static_cast<std::size_t>(j)] = made[static_cast<std::size_t>(position + j)];
  return last;
}

}  // namespace korvane
