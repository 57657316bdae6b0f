/*
 * Checks the turning of a calendar record into a count of 100-nanosecond ticks since 1601, along
 * with the ordering of such counts and the midnight test. Known dates fix the scale, then records
 * with one field out of range and the end of each month fix what is refused. The conversion
 * reports success by its return value and writes the count through its second argument.
 */
#include "platform/system_time.h"

#include <gtest/gtest.h>

#include "support/time_builders.h"

namespace velmora {
namespace {

using test::dateTime;

TEST(SystemTimeToFileTime, CountsFromTheStartOf1601) {
    struct Case {
        SYSTEMTIME time;
        std::uint64_t ticks;
        const char* why;
    };
    // The March 2000 count in days: 30 years of 365 with 7 leap days make 10957 from 1970 to
    // 2000-01-01, and 31 + 29 more make 11017.
    const Case cases[] = {
        {dateTime(1601, 1, 1), 0, "the epoch itself"},
        {dateTime(1601, 1, 1, 0, 0, 0, 1), 10000, "one millisecond is 10^4 ticks"},
        {dateTime(1601, 1, 2), 864000000000ULL, "one day"},
        // 1970-01-01 lies 134774 days after the epoch (the well-known Unix offset).
        {dateTime(1970, 1, 1), 116444736000000000ULL, "the Unix epoch"},
        {dateTime(2000, 3, 1), (134774ULL + 11017ULL) * 864000000000ULL,
         "after a leap day of a 400-year"},
        {dateTime(30827, 12, 31, 23, 59, 59, 999), 0x7FFF35F4F06C58F0ULL,
         "the last representable moment"},
    };
    for (const Case& c : cases) {
        // Starts at 1 so that the epoch's 0 has to be written by the call.
        std::uint64_t ticks = 1;
        EXPECT_TRUE(systemTimeToFileTime(c.time, ticks)) << c.why;
        EXPECT_EQ(ticks, c.ticks) << c.why;
    }
}

TEST(SystemTimeToFileTime, RejectsRecordsThatAreNoRealDateTime) {
    // Each record has one fault, so no other check can hide a missing one. The years 1600 and
    // 30828 lie just outside the accepted range, and second 60 is refused, so a leap second has no
    // count.
    const SYSTEMTIME invalid[] = {
        dateTime(2006, 0, 1),           dateTime(2006, 13, 1),
        dateTime(2006, 1, 0),           dateTime(2006, 4, 31),
        dateTime(2007, 2, 29),          dateTime(1900, 2, 29),
        dateTime(2006, 1, 1, 24),       dateTime(2006, 1, 1, 0, 60),
        dateTime(2006, 1, 1, 0, 0, 60), dateTime(2006, 1, 1, 0, 0, 0, 1000),
        dateTime(1600, 12, 31),         dateTime(30828, 1, 1),
    };
    for (const SYSTEMTIME& t : invalid) {
        std::uint64_t ticks = 42;
        EXPECT_FALSE(systemTimeToFileTime(t, ticks)) << t.year << '-' << t.month << '-' << t.day;
        EXPECT_EQ(ticks, 42U) << "the output is left untouched";
    }
    // 2000 divides by 400 and so has the 29 February that 1900 was refused above.
    std::uint64_t ticks = 0;
    EXPECT_TRUE(systemTimeToFileTime(dateTime(2000, 2, 29), ticks)) << "2000 is a leap year";
    EXPECT_TRUE(systemTimeToFileTime(dateTime(2008, 2, 29), ticks));
}

// "Thirty days hath September, April, June and November; February has twenty-eight alone, and
// twenty-nine in each leap year": the last day of every month is a date, the day after it is not.
TEST(SystemTimeToFileTime, EndsEveryMonthOnItsLastDay) {
    struct Year {
        int year;
        int february;
        const char* why;
    };
    const Year years[] = {
        {2006, 28, "a common year"},
        {2008, 29, "a leap year"},
        {1900, 28, "a century, not a leap year"},
        {2000, 29, "a fourth century, a leap year"},
    };
    // February's 0 is a placeholder that is never read: its last day comes from the year's row.
    const int lastDays[12] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (const Year& y : years) {
        for (int month = 1; month <= 12; ++month) {
            const int last = month == 2 ? y.february : lastDays[month - 1];
            std::uint64_t ticks = 7;
            EXPECT_TRUE(systemTimeToFileTime(dateTime(y.year, month, last), ticks))
                << y.why << ", month " << month;
            EXPECT_FALSE(systemTimeToFileTime(dateTime(y.year, month, last + 1), ticks))
                << y.why << ", month " << month << ", day " << last + 1;
        }
    }
}

TEST(SystemTimeToFileTime, IgnoresTheDayOfWeek) {
    SYSTEMTIME a = dateTime(2006, 3, 12);
    SYSTEMTIME b = a;
    // 12 March 2006 was a Sunday, so 6 (Saturday) contradicts the date and must still be accepted.
    b.dayOfWeek = 6;
    std::uint64_t ta = 0;
    // Different starting values, so two calls that wrote nothing could not pass as equal.
    std::uint64_t tb = 1;
    ASSERT_TRUE(systemTimeToFileTime(a, ta));
    ASSERT_TRUE(systemTimeToFileTime(b, tb));
    EXPECT_EQ(ta, tb);
}

TEST(CompareFileTime, OrdersCounts) {
    EXPECT_EQ(compareFileTime(1, 2), -1);
    EXPECT_EQ(compareFileTime(2, 2), 0);
    EXPECT_EQ(compareFileTime(3, 2), 1);
    // Catches signed arithmetic: as a signed number UINT64_MAX is -1, below 0, and the wrapped
    // difference 0 - UINT64_MAX is 1, so either way the order would flip.
    EXPECT_EQ(compareFileTime(0, UINT64_MAX), -1);
}

TEST(IsMidnight, OnlyTheFirstMillisecondOfADay) {
    EXPECT_TRUE(isMidnight(dateTime(2025, 3, 12)));
    // The first four times each set a single field, so a test that skipped the hour, minute,
    // second or millisecond would fail on one of them.
    for (const SYSTEMTIME& later :
         {dateTime(2025, 3, 12, 0, 0, 0, 1), dateTime(2025, 3, 12, 0, 0, 1),
          dateTime(2025, 3, 12, 0, 1), dateTime(2025, 3, 12, 12), dateTime(2025, 3, 12, 23, 59)}) {
        EXPECT_FALSE(isMidnight(later))
            << later.hour << ':' << later.minute << ':' << later.second << '.' << later.millisecond;
    }
}

}  // namespace
}  // namespace velmora
