// The window's side of a match without a window: it keeps what the match showed, for headless
// matches (the simulator, replays) and for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/match_view.h"

namespace korvane {

class HeadlessView final : public MatchView {
 public:
  struct Point {
    Box depthFrame;  // the flash's rectangle
    bool playerWon;
  };

  // With a log, every call is also noted in order: "score:<line>", "loop:<line>", "draw",
  // "flash:player" or "flash:cpu", and "end".
  explicit HeadlessView(bool keepLog = false) : keepLog_(keepLog) {}

  void ShowScoreLine(const std::string& text) override {
    scoreLine = text;
    Note("score:", text);
  }
  void ShowLoopLine(const std::string& text) override {
    loopLine = text;
    Note("loop:", text);
  }
  void DrawFrame(const MatchState&) override {
    ++framesDrawn;
    Note("draw");
  }
  void FlashPoint(const DepthFrame& frame, bool playerWon) override {
    points.push_back({frame.AsBox(), playerWon});
    Note(playerWon ? "flash:player" : "flash:cpu");
  }
  void ShowMatchEnd(const MatchStatistics& statistics) override {
    ends.push_back(statistics);
    Note("end");
  }

  std::string scoreLine;  // the last shown
  std::string loopLine;
  long framesDrawn = 0;
  std::vector<Point> points;  // every point, in order
  std::vector<MatchStatistics> ends;
  std::vector<std::string> log;

 private:
  // The text is put together only for a log: a loop game shows its loop line every frame.
  void Note(std::string_view call, std::string_view text = {}) {
    if (keepLog_) log.push_back(std::string(call) + std::string(text));
  }

  bool keepLog_;
};

}  // namespace korvane
