#pragma once

#include <optional>

#include "platform/system_time.h"

namespace velmora {

// The local wall-clock date-time, or the fixed moment a test has set. Safe on any thread.
SYSTEMTIME localNow();

// Test seam: while set, localNow() returns this moment instead of reading the clock, on every
// thread; it may be set while other threads read.
void setFixedLocalNow(std::optional<SYSTEMTIME> now);

}  // namespace velmora
