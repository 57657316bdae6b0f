/*
 * Builds local date-time records for tests from plain ints, narrowing each to 16 bits without a
 * range check, so a negative or oversized argument wraps silently; omitted time parts give
 * midnight.
 */
#pragma once

#include "platform/system_time.h"

namespace velmora::test {

// A local date-time record; the day of week stays 0.
inline SYSTEMTIME dateTime(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0, int millisecond = 0) {
    SYSTEMTIME t;
    t.year = static_cast<std::uint16_t>(year);
    t.month = static_cast<std::uint16_t>(month);
    t.day = static_cast<std::uint16_t>(day);
    t.hour = static_cast<std::uint16_t>(hour);
    t.minute = static_cast<std::uint16_t>(minute);
    t.second = static_cast<std::uint16_t>(second);
    t.millisecond = static_cast<std::uint16_t>(millisecond);
    return t;
}

}  // namespace velmora::test
