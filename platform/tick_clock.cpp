// Millisecond tick count from the monotonic clock.
#include "platform/tick_clock.h"

#include <chrono>

namespace korvane {

uint32_t SteadyTickClock::TickCount() const {
  const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));  // wraps like a 32-bit count
}

}  // namespace korvane
