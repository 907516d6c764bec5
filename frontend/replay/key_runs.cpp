// Run-length coding of the keys held in each frame.
#include "frontend/replay/key_runs.h"

namespace korvane {

void AppendFrameKeys(std::vector<KeyRun>& runs, HeldKeys keys) {
  if (!runs.empty() && runs.back().keys == keys) {
    ++runs.back().frames;
  } else {
    runs.push_back({keys, 1});
  }
}

HeldKeys KeyRunCursor::Next() {
  while (run_ < runs_.size() && usedOfRun_ >= runs_[run_].frames) {
    ++run_;
    usedOfRun_ = 0;
  }
  if (run_ >= runs_.size()) return 0;
  ++usedOfRun_;
  return runs_[run_].keys;
}

}  // namespace korvane
