/*
 * Checks that daysBetween gives the unsigned number of calendar days between two records, whatever
 * their times of day and weekdays, and 0 when either is no date. The cases run through a table of
 * date pairs, then invalid records, then a check that the arguments keep their time.
 */
#include "pricing/day_count.h"

#include <gtest/gtest.h>

#include "support/time_builders.h"

namespace velmora {
namespace {

// The weekday defaults to 0 whatever the date, so most rows already carry one that need not match.
SYSTEMTIME at(int y, int mo, int d, int h = 0, int mi = 0, int dow = 0) {
    SYSTEMTIME t = test::dateTime(y, mo, d, h, mi);
    t.dayOfWeek = static_cast<std::uint16_t>(dow);
    return t;
}

TEST(DaysBetween, CountsWholeCalendarDaysEitherWay) {
    struct Case {
        SYSTEMTIME a;
        SYSTEMTIME b;
        std::int64_t days;
        const char* why;
    };
    const Case cases[] = {
        {at(2006, 3, 11, 8), at(2006, 3, 11, 23, 59), 0, "the same date, times differ"},
        {at(2006, 3, 11, 23, 59), at(2006, 3, 12), 1, "a minute apart across midnight"},
        {at(2006, 3, 12), at(2006, 3, 11, 23, 59), 1, "swapped"},
        {at(2005, 12, 31), at(2006, 1, 1), 1, "across the year"},
        {at(2008, 2, 28), at(2008, 3, 1), 2, "a leap year"},
        {at(2007, 2, 28), at(2007, 3, 1), 1, "a common year"},
        {at(2006, 3, 12, 0, 0, 3), at(2006, 3, 15, 0, 0, 5), 3,
         "a wrong day of week changes nothing"},
        {at(1601, 1, 1), at(30827, 12, 31), 10674941, "the whole calendar"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(daysBetween(c.a, c.b), c.days) << c.why;
    }
}

// The bad record stands first in some calls and second in another, so both arguments must be
// checked. 1600 fails because the calendar starts in 1601.
TEST(DaysBetween, IsZeroForARecordThatIsNoDate) {
    EXPECT_EQ(daysBetween(at(2006, 13, 1), at(2006, 1, 1)), 0);
    EXPECT_EQ(daysBetween(at(2006, 1, 1), at(2006, 4, 31)), 0);
    EXPECT_EQ(daysBetween(at(1600, 1, 1), at(2006, 1, 1)), 0);
    EXPECT_EQ(daysBetween(SYSTEMTIME{}, at(2006, 1, 1)), 0) << "an all-zero record";
}

// A time of 23:59 is used because clearing it to midnight through a reference would show in the
// copy.
TEST(DaysBetween, LeavesTheCallersRecordsAlone) {
    const SYSTEMTIME a = at(2006, 3, 11, 23, 59);
    SYSTEMTIME copy = a;
    daysBetween(copy, at(2006, 3, 12));
    EXPECT_EQ(copy.hour, a.hour);
    EXPECT_EQ(copy.minute, a.minute);
}

}  // namespace
}  // namespace velmora
