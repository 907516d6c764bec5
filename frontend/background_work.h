// Work that must not hold up play, such as keeping a match on the disk. The desktop runs it on a
// thread of its own, one job after another; the page, which has no threads, runs it at once.
#pragma once

#include <functional>

namespace korvane {

class BackgroundWork {
 public:
  virtual ~BackgroundWork() = default;
  // Runs `work` away from the game's thread (jobs one after another, in the order given), then
  // `done` back on the game's thread. `work` may touch only what is its own or safe to share.
  virtual void Run(std::function<void()> work, std::function<void()> done) = 0;
  // Returns once the work of every job given so far has run; their `done` may still be to come.
  virtual void Finish() = 0;
};

}  // namespace korvane
