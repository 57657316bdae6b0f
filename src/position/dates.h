#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_time.h"

namespace velmora {

// A real moment as one number: the 100-ns ticks since 1601-01-01 00:00 that
// systemTimeToFileTime counts. Moments made once from their records compare and count days as
// integers, where each comparison of records would convert both again.
struct Moment {
    std::uint64_t ticks = 0;

    // The day of the count that the moment's date is (1601-01-01 is day 0).
    std::int64_t day() const { return static_cast<std::int64_t>(ticks / kFileTimeTicksPerDay); }

    friend auto operator<=>(const Moment&, const Moment&) = default;
};

// The moment of a record; none for one that is no real date-time of the years the count holds.
std::optional<Moment> momentOf(const SYSTEMTIME& time);

// Whole calendar days between the dates of a and b, the time of day ignored, never negative: the
// count of daysBetween (pricing/day_count.h) for real moments.
std::int64_t daysApart(Moment a, Moment b);

// Whether the record is a real date-time of the years that the 1601 count holds.
bool isRealMoment(const SYSTEMTIME& time);

// -1, 0 or 1 as a is earlier than, equal to or later than b, to the millisecond; both real.
int compareMoments(const SYSTEMTIME& a, const SYSTEMTIME& b);

// 00:00 of the day `days` after the date of `from` (day of week 0); none past the years that
// the count holds.
std::optional<SYSTEMTIME> daysLater(const SYSTEMTIME& from, std::int64_t days);

// Whether the date is a quarterly expiry: the 12th of March, June, September or December.
bool isQuarterlyExpiryDate(const SYSTEMTIME& date);

// "2006-06-12".
std::string isoDate(const SYSTEMTIME& date);
// "2006-03-14T10:00:00", with ".250" when the milliseconds are not 0.
std::string isoDateTime(const SYSTEMTIME& time);

// "YYYY-MM-DD" exactly, a real date; 00:00, day of week 0.
std::optional<SYSTEMTIME> readIsoDate(std::string_view text);
// "YYYY-MM-DD", "YYYY-MM-DDThh:mm", "YYYY-MM-DDThh:mm:ss" or "YYYY-MM-DDThh:mm:ss.mmm", a real
// date-time; day of week 0.
std::optional<SYSTEMTIME> readIsoDateTime(std::string_view text);

}  // namespace velmora
