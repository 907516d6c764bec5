// Run-length coding of the keys held in each frame.
#pragma once

#include <vector>

#include "frontend/replay/replay.h"

namespace korvane {

// Adds one frame's keys: a frame like the last one lengthens its run.
void AppendFrameKeys(std::vector<KeyRun>& runs, HeldKeys keys);

// Hands out the keys of frame 1, 2, ... in turn; after the last run nothing is held.
class KeyRunCursor {
 public:
  explicit KeyRunCursor(const std::vector<KeyRun>& runs) : runs_(runs) {}
  HeldKeys Next();

 private:
  const std::vector<KeyRun>& runs_;
  size_t run_ = 0;
  int64_t usedOfRun_ = 0;
};

}  // namespace korvane
