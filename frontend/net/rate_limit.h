// At most so many of something a second, in bursts of a few, by a millisecond clock: answers to
// datagrams a game cannot use, and the notices about them, cost little under a flood.
#pragma once

#include <algorithm>
#include <cstdint>

namespace korvane {

class RateLimit {
 public:
  RateLimit(double perSecond, double burst)
      : perMs_(perSecond / 1000), burst_(burst), tokens_(burst) {}

  // Takes one now, when there is one left.
  bool Allow(uint32_t nowMs) {
    if (started_) {
      tokens_ = std::min(burst_, tokens_ + perMs_ * static_cast<double>(nowMs - lastMs_));
    }
    started_ = true;
    lastMs_ = nowMs;
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
  }

 private:
  double perMs_;
  double burst_;
  double tokens_;
  uint32_t lastMs_ = 0;
  bool started_ = false;
};

}  // namespace korvane
