// The text form of the 64-bit Mersenne Twister's state, the same with every standard library: 312
// words and a position, as GCC's library writes them (and replays keep them). LLVM's library
// writes only the last 312 values the engine made, oldest first; these turn one form into the
// other, so that a replay made in the page plays on the desktop and the other way round.
#pragma once

#include <array>
#include <cstdint>

namespace korvane {

inline constexpr int kMersenneWords = 312;
using MersenneWords = std::array<uint64_t, kMersenneWords>;

// The last 312 values made by an engine whose buffer is `buffer` with `position` (0..312) values
// of it given out. At 312 that is the buffer itself; otherwise the older values the buffer no
// longer holds are worked back from it.
MersenneWords LastMadeWords(const MersenneWords& buffer, int position);

}  // namespace korvane
