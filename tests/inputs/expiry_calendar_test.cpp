/*
 * Builds the calendar for a given time with buildExpiryCalendar, then reads it through
 * expiryCalendar(), which shows what the last build left. One test compares the five labels for
 * times around the expiry days, the other follows the dates across a turn of the year. The
 * expected dates are the 12th of March, June, September and December at 00:00.
 */
#include "inputs/expiry_calendar.h"

#include <vector>

#include <gtest/gtest.h>

#include "support/time_builders.h"

namespace velmora {
namespace {

using test::dateTime;

// Keeps the calendar's order, so one comparison checks the number of entries as well as their
// sequence.
std::vector<std::u16string> labels() {
    std::vector<std::u16string> out;
    for (const ExpiryEntry& entry : expiryCalendar()) {
        out.push_back(entry.label);
    }
    return out;
}

TEST(ExpiryCalendar, ListsTheNextFiveQuarterlyExpiries) {
    struct Case {
        SYSTEMTIME now;
        std::vector<std::u16string> labels;
        const char* why;
    };
    const std::vector<std::u16string> from2006March = {
        u"Март, 2006", u"Июнь, 2006", u"Сентябрь, 2006", u"Декабрь, 2006", u"Март, 2007"};
    const std::vector<std::u16string> from2006June = {
        u"Июнь, 2006", u"Сентябрь, 2006", u"Декабрь, 2006", u"Март, 2007", u"Июнь, 2007"};
    const Case cases[] = {
        {dateTime(2006, 1, 1, 10), from2006March, "early in the year"},
        {dateTime(2006, 3, 11, 23, 59, 59, 999), from2006March, "one millisecond before"},
        {dateTime(2006, 3, 12), from2006June, "a candidate equal to now is passed over"},
        {dateTime(2006, 3, 12, 8), from2006June, "later on the expiry day"},
        {dateTime(2005, 12, 13), from2006March, "after December's expiry"},
        {dateTime(2006, 12, 20),
         {u"Март, 2007", u"Июнь, 2007", u"Сентябрь, 2007", u"Декабрь, 2007", u"Март, 2008"},
         "the search runs into the next year"},
    };
    for (const Case& c : cases) {
        buildExpiryCalendar(c.now);
        EXPECT_EQ(labels(), c.labels) << c.why;
    }
}

TEST(ExpiryCalendar, EntriesAreLaterThanNowAndAQuarterApart) {
    const SYSTEMTIME now = dateTime(2026, 12, 22, 12, 8);
    buildExpiryCalendar(now);
    std::uint64_t previous = 0;
    // Starting from now lets the first pass check that the first entry is later than now, and the
    // further passes that the entries rise.
    ASSERT_TRUE(systemTimeToFileTime(now, previous));
    int expectedMonth = 3;
    int expectedYear = 2027;
    for (const ExpiryEntry& entry : expiryCalendar()) {
        std::uint64_t count = 0;
        ASSERT_TRUE(systemTimeToFileTime(entry.date, count));
        EXPECT_GT(count, previous);
        previous = count;
        EXPECT_EQ(entry.date.year, expectedYear);
        EXPECT_EQ(entry.date.month, expectedMonth);
        EXPECT_EQ(entry.date.day, 12);
        // 12 March 2027 is a Friday, so this 0 is not the weekday; code that needs the weekday has
        // to work it out from the date.
        EXPECT_EQ(entry.date.dayOfWeek, 0);
        EXPECT_EQ(entry.date.hour + entry.date.minute + entry.date.second + entry.date.millisecond,
                  0);
        // The year has to step before the month changes, because it looks for 12: December 2027
        // leads to March 2028.
        expectedYear += expectedMonth == 12 ? 1 : 0;
        expectedMonth = expectedMonth == 12 ? 3 : expectedMonth + 3;
    }
}

}  // namespace
}  // namespace velmora
