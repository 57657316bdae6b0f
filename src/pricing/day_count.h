#pragma once

#include <cstdint>

#include "platform/system_time.h"

namespace velmora {

// 1/365 as the nearest double: years are whole days multiplied by it (not divided by 365).
inline constexpr double kYearsPerDay = 0.0027397260273972603;

// Whole calendar days between the dates of a and b, time of day ignored, never negative.
// 0 when either record is not a real date.
std::int64_t daysBetween(SYSTEMTIME a, SYSTEMTIME b);

}  // namespace velmora
