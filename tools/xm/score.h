// A whole song as one run of rows, and its cutting into the patterns and order table of a module.
#pragma once

#include <vector>

#include "tools/xm/xm_module.h"

namespace korvane::xm {

class Score {
 public:
  explicit Score(int channels) : channels_(channels) {}

  // Appends empty rows.
  void Extend(int rows);
  int Rows() const { return rows_; }
  int Channels() const { return channels_; }
  // The cell of a row and channel; throws std::out_of_range outside the score.
  Cell& At(int row, int channel);
  const Cell& At(int row, int channel) const;

 private:
  int channels_;
  int rows_ = 0;
  std::vector<Cell> cells_;
};

// Cuts the score into stretches of `rowsPerPattern` rows (the last one shorter when the score
// is), makes one pattern of each distinct stretch and an order table that plays them in turn.
void CutIntoPatterns(const Score& score, int rowsPerPattern, Module& module);

}  // namespace korvane::xm
