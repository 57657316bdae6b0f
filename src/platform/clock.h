#pragma once

#include <optional>

#include "platform/system_time.h"

namespace velmora {

// The local wall-clock date-time, or the fixed moment a test has set.
SYSTEMTIME localNow();

// Test seam: while set, localNow() returns this moment instead of reading the clock.
void setFixedLocalNow(std::optional<SYSTEMTIME> now);

}  // namespace velmora
