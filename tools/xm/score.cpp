// A whole song as one run of rows, and its cutting into patterns.
#include "tools/xm/score.h"

#include <algorithm>
#include <stdexcept>

namespace korvane::xm {
namespace {

// Two stretches count as the same only when the row count, the channel count and every cell match,
// so a shorter last stretch never reuses a full-length pattern.
bool SamePattern(const Pattern& a, const Pattern& b) {
  return a.rows == b.rows && a.channels == b.channels && a.cells == b.cells;
}

}  // namespace

void Score::Extend(int rows) {
  rows_ += rows;
  // The cells are stored flat, one row after another, so adding rows only grows the vector, and
  // each new cell is value-initialised.
  cells_.resize(static_cast<size_t>(rows_) * static_cast<size_t>(channels_));
}

Cell& Score::At(int row, int channel) {
  if (row < 0 || row >= rows_ || channel < 0 || channel >= channels_)
    throw std::out_of_range("no such row or channel in the score");
  // Row-major index: with 4 channels, row 2 channel 1 sits at 2 * 4 + 1 = 9.
  return cells_[static_cast<size_t>(row) * static_cast<size_t>(channels_) +
                static_cast<size_t>(channel)];
}

const Cell& Score::At(int row, int channel) const {
  // Calls the writable overload so that both share one bounds check and one index formula.
  return const_cast<Score&>(*this).At(row, channel);
}

void CutIntoPatterns(const Score& score, int rowsPerPattern, Module& module) {
  if (rowsPerPattern < 1 || rowsPerPattern > 256)
    throw std::invalid_argument("a pattern holds 1..256 rows");
  // Overwrites the channel count and clears any earlier patterns and order, so the module then
  // holds only this score.
  module.channels = static_cast<uint16_t>(score.Channels());
  module.patterns.clear();
  module.order.clear();
  for (int first = 0; first < score.Rows(); first += rowsPerPattern) {
    // The last stretch takes whatever rows remain: 70 rows at 32 per pattern gives 32, 32 and 6.
    const int rows = std::min(rowsPerPattern, score.Rows() - first);
    Pattern stretch(rows, score.Channels());
    for (int row = 0; row < rows; ++row) {
      for (int channel = 0; channel < score.Channels(); ++channel)
        stretch.At(row, channel) = score.At(first + row, channel);
    }
    const auto same = std::find_if(module.patterns.begin(), module.patterns.end(),
                                   [&](const Pattern& p) { return SamePattern(p, stretch); });
    // A repeated stretch adds only an order entry that points at the first equal pattern, so a
    // song with repeated sections stores each of them once.
    if (same != module.patterns.end()) {
      module.order.push_back(static_cast<uint8_t>(same - module.patterns.begin()));
    } else {
      // A new pattern is appended next, so its index is the pattern count before the push.
      module.order.push_back(static_cast<uint8_t>(module.patterns.size()));
      module.patterns.push_back(std::move(stretch));
    }
  }
}

}  // namespace korvane::xm
