// Stand-ins for the engine's services: scripted keys and draws, recorded sounds and window calls.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/match_view.h"
#include "engine/services.h"
#include "tests/engine/service_fakes.h"

namespace korvane::testing {

// Hands out the draws it was given, in order; a draw beyond them fails the test.
class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<double> values) : values_(values) {}
  void Add(double value) { values_.push_back(value); }
  double NextUniform() override {
    ++drawn;
    if (values_.empty()) {
      ADD_FAILURE() << "unexpected random draw #" << drawn;
      return 0.5;
    }
    const double value = values_.front();
    values_.pop_front();
    return value;
  }
  size_t left() const { return values_.size(); }
  int drawn = 0;

 private:
  std::deque<double> values_;
};

class RecordingView : public MatchView {
 public:
  std::vector<std::string> scoreLines;
  std::vector<std::string> loopLines;
  int framesDrawn = 0;
  std::vector<bool> flashes;  // playerWon of each flash
  std::vector<Box> flashFrames;
  std::vector<MatchStatistics> ends;
  std::vector<std::string> calls;  // order of calls

  void ShowScoreLine(const std::string& text) override {
    scoreLines.push_back(text);
    calls.push_back("score:" + text);
  }
  void ShowLoopLine(const std::string& text) override {
    loopLines.push_back(text);
    calls.push_back("loop:" + text);
  }
  void DrawFrame(const MatchState&) override {
    ++framesDrawn;
    calls.push_back("draw");
  }
  void FlashPoint(const DepthFrame& frame, bool playerWon) override {
    flashes.push_back(playerWon);
    flashFrames.push_back(frame.AsBox());
    calls.push_back(playerWon ? "flash:player" : "flash:cpu");
  }
  void ShowMatchEnd(const MatchStatistics& statistics) override {
    ends.push_back(statistics);
    calls.push_back("end");
  }
};

}  // namespace korvane::testing
