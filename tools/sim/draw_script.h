// Scripted random draws: one decimal number in [0, 1) per line, handed out in order.
#pragma once

#include <istream>
#include <vector>

#include "engine/services.h"
#include "tools/sim/key_script.h"

namespace korvane::sim {

// Reads a draws file. Throws ScriptError naming the line when a line is not a number in [0, 1).
std::vector<double> ParseDrawScript(std::istream& in);

// Hands out the file's draws in order; throws ScriptError when they run out.
class ScriptedDraws final : public RandomSource {
 public:
  explicit ScriptedDraws(std::vector<double> draws) : draws_(std::move(draws)) {}
  double NextUniform() override;

 private:
  std::vector<double> draws_;
  size_t next_ = 0;
};

}  // namespace korvane::sim
