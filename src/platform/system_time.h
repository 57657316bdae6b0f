#pragma once

#include <cstdint>

namespace velmora {

// The device's date-time record: a local calendar date and time of day, no time zone.
struct SYSTEMTIME {
    std::uint16_t year = 0;
    std::uint16_t month = 0;      // 1..12
    std::uint16_t dayOfWeek = 0;  // not checked against the date; plays no part in any count
    std::uint16_t day = 0;        // 1..31
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t millisecond = 0;
};

// 100-ns intervals since 1601-01-01 00:00:00 on the proleptic Gregorian calendar. False, and
// `fileTime` untouched, for a record that is not a real date-time of years 1601..30827.
bool systemTimeToFileTime(const SYSTEMTIME& time, std::uint64_t& fileTime);

// -1, 0 or 1 as a is earlier than, equal to or later than b.
int compareFileTime(std::uint64_t a, std::uint64_t b);

constexpr std::uint64_t kFileTimeTicksPerDay = 864000000000ULL;

// Whether the time of day is 00:00:00.000: a moment that a date alone stands for, which texts
// write without its time.
bool isMidnight(const SYSTEMTIME& time);

}  // namespace velmora
