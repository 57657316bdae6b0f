#include "platform/system_time.h"

namespace velmora {
namespace {

bool isLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1601-01-01 to the given date (the date itself valid).
std::int64_t daysSince1601(std::int64_t year, int month, int day) {
    // Shift the year to begin in March so that the leap day ends it.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = y / 400;  // y >= 1600, never negative
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t shiftedMonth = month > 2 ? month - 3 : month + 9;
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Day 0 of this count is 1 March 0000; 1601-01-01 lies 584694 days later.
    return era * 146097 + dayOfEra - 584694;
}

}  // namespace

bool systemTimeToFileTime(const SYSTEMTIME& time, std::uint64_t& fileTime) {
    if (time.year < 1601 || time.year > 30827 || time.month < 1 || time.month > 12) {
        return false;
    }
    if (time.day < 1 || time.day > daysInMonth(time.year, time.month)) {
        return false;
    }
    if (time.hour > 23 || time.minute > 59 || time.second > 59 || time.millisecond > 999) {
        return false;
    }
    const auto days = static_cast<std::uint64_t>(daysSince1601(time.year, time.month, time.day));
    const std::uint64_t seconds = ((days * 24 + time.hour) * 60 + time.minute) * 60 + time.second;
    fileTime = (seconds * 1000 + time.millisecond) * 10000;
    return true;
}

bool isMidnight(const SYSTEMTIME& time) {
    return time.hour == 0 && time.minute == 0 && time.second == 0 && time.millisecond == 0;
}

int compareFileTime(std::uint64_t a, std::uint64_t b) {
    if (a < b) {
        return -1;
    }
    return a > b ? 1 : 0;
}

}  // namespace velmora
