// The rows of the profit table: now, the expiries holding legs and the dates spread between; a
// list the user types, and the message on the first entry that cannot be a row.
#include "position/table_dates.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "position/dates.h"
#include "support/position_builders.h"
#include "support/time_builders.h"

namespace velmora {
namespace {

using test::call;
using test::dateTime;
using test::positionNow;
using test::put;

// Legs on June and December 2006 (not September): the last expiry lies 273 days after now.
PositionEngine juneAndDecember() {
    return test::engineOf(test::positionOf({call(0, 14000, -1), put(2, 14000, 1)}));
}

std::vector<std::u16string> texts(const std::vector<SYSTEMTIME>& dates) {
    std::vector<std::u16string> out;
    for (const SYSTEMTIME& d : dates) {
        out.push_back(shortDateText(d));
    }
    return out;
}

// To the millisecond, with the day of the week.
std::vector<std::string> moments(const std::vector<SYSTEMTIME>& dates) {
    std::vector<std::string> out;
    for (const SYSTEMTIME& d : dates) {
        out.push_back(isoDateTime(d) + " " + std::to_string(d.dayOfWeek));
    }
    return out;
}

TEST(TableDates, NowTheLegsExpiriesAndTheDatesBetween) {
    const PositionEngine engine = juneAndDecember();
    using Texts = std::vector<std::u16string>;
    EXPECT_EQ(texts(tableDates(engine, 0)),
              (Texts{u"14.03.2006 10:00", u"12.06.2006", u"12.12.2006"}))
        << "September holds no leg";
    // Three dates between: 68, 137 and 205 days (a quarter, half and three quarters of 273,
    // rounded) after 14 March.
    EXPECT_EQ(texts(tableDates(engine, 3)),
              (Texts{u"14.03.2006 10:00", u"21.05.2006", u"12.06.2006", u"29.07.2006",
                     u"05.10.2006", u"12.12.2006"}));
    // More dates between than days: every day once, the expiries among them.
    const std::vector<SYSTEMTIME> daily = tableDates(engine, kMaxDatesBetween);
    ASSERT_EQ(daily.size(), 274U);
    for (std::size_t i = 1; i < daily.size(); ++i) {
        EXPECT_EQ(moments({*daysLater(daily[0], static_cast<std::int64_t>(i))}),
                  moments({daily[i]}))
            << i;
    }
    EXPECT_EQ(tableDates(engine, -5).size(), 3U) << "held to no dates between";
}

// A list the user types: both date forms, days from today, the word for now; in order, each day
// once, today's date being now itself. And the list written back reads to the same dates.
TEST(TableDates, ReadsATypedList) {
    const PositionEngine engine = juneAndDecember();
    struct Case {
        std::u16string text;
        std::vector<SYSTEMTIME> dates;
    };
    const Case cases[] = {
        {u"сейчас; 12.06.2006, 2006-09-01 +30",
         {positionNow(), dateTime(2006, 4, 13), dateTime(2006, 6, 12), dateTime(2006, 9, 1)}},
        {u"14.03.2006", {positionNow()}},
        {u"  СЕЙЧАС\t", {positionNow()}},
        {u"+0", {positionNow()}},
        {u"12.12.2006 12.06.2006\n12.06.2006", {dateTime(2006, 6, 12), dateTime(2006, 12, 12)}},
        {u"1.4.2006;;2006-12-12", {dateTime(2006, 4, 1), dateTime(2006, 12, 12)}},
        {u"+273", {dateTime(2006, 12, 12)}},
    };
    for (const Case& c : cases) {
        std::vector<SYSTEMTIME> dates;
        std::u16string message;
        EXPECT_TRUE(readDateList(engine, c.text, dates, message));
        EXPECT_EQ(moments(dates), moments(c.dates));
        EXPECT_TRUE(message.empty());
    }
    const std::vector<SYSTEMTIME> rows = tableDates(engine, 7);
    EXPECT_EQ(dateListText(engine, tableDates(engine, 0)), u"сейчас; 12.06.2006; 12.12.2006");
    std::vector<SYSTEMTIME> back;
    std::u16string message;
    ASSERT_TRUE(readDateList(engine, dateListText(engine, rows), back, message));
    EXPECT_EQ(moments(back), moments(rows));
}

// Each refusal names the entry and why, and leaves the dates as they were.
TEST(TableDates, RefusesAnEntryThatCannotBeARow) {
    const PositionEngine engine = juneAndDecember();
    const std::u16string notADate =
        u": не дата; пишите ДД.ММ.ГГГГ, ГГГГ-ММ-ДД, +дни от сегодня или «сейчас»";
    struct Case {
        std::u16string text;
        std::u16string message;
    };
    const Case cases[] = {
        {u"", u"Список дат пуст: впишите хотя бы одну дату"},
        {u" ;, ", u"Список дат пуст: впишите хотя бы одну дату"},
        {u"31.02.2006", u"«31.02.2006»: такого дня нет"},
        {u"2006-13-01", u"«2006-13-01»: такого дня нет"},
        {u"13.03.2006", u"«13.03.2006»: раньше сегодняшнего дня (14.03.2006)"},
        {u"13.12.2006", u"«13.12.2006»: позже последнего истечения (12.12.2006)"},
        {u"+274", u"«+274»: позже последнего истечения (12.12.2006)"},
        {u"+99999", u"«+99999»: позже последнего истечения (12.12.2006)"},
        {u"12.06.2006, завтра", u"«завтра»" + notADate},
        {u"12/06/2006", u"«12/06/2006»" + notADate},
        {u"2006-6-12", u"«2006-6-12»" + notADate},
        {u"12.06.06", u"«12.06.06»" + notADate},
        {u"123.06.2006", u"«123.06.2006»" + notADate},
        {u"+", u"«+»" + notADate},
        {u"+1x", u"«+1x»" + notADate},
        {u"+123456", u"«+123456»" + notADate},
        {u"12.06.2006.", u"«12.06.2006.»" + notADate},
        {u"дата-которой-нет-совсем", u"«дата-которой-нет-сов…»" + notADate},
    };
    for (const Case& c : cases) {
        std::vector<SYSTEMTIME> dates{dateTime(2006, 5, 5)};
        std::u16string message;
        EXPECT_FALSE(readDateList(engine, c.text, dates, message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(moments(dates), moments({dateTime(2006, 5, 5)})) << "untouched";
    }
}

}  // namespace
}  // namespace velmora
