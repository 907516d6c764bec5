// Millisecond tick count from the monotonic clock: it never jumps when the date or time is changed.
#pragma once

#include <cstdint>

#include "engine/services.h"

namespace korvane {

class SteadyTickClock final : public TickSource {
 public:
  uint32_t TickCount() const override;
};

}  // namespace korvane
