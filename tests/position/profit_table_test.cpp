/*
 * Checks the profit table that is handed out row by row to a callback, along with the helpers that
 * choose its dates and prices. Each test builds a position, wraps it in an engine and streams a
 * table over a price grid; the callback checks or copies the row, and its return value says
 * whether to go on. Streamed cells are held to the engine's own single-cell profit, so the engine
 * is the reference here. The remaining tests cover stopping early, refused input, prices without a
 * value and the spacing of dates and prices.
 */
#include "position/profit_table.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "support/position_builders.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

using test::call;
using test::expiryDate;
using test::future;
using test::put;

// Twenty legs over the five expiries: enough cells for the table to use worker threads.
Position twentyLegs() {
    std::vector<PositionLeg> legs;
    for (std::size_t e = 0; e < 5; ++e) {
        legs.push_back(call(e, 13000.0 + 500.0 * static_cast<double>(e), 1));
        legs.push_back(put(e, 14000.0, -2));
        legs.push_back(call(e, 15500.5, -1));
        // Even expiries get a future and odd ones a third option, which makes four legs on each
        // expiry: 17 options and 3 futures in all.
        legs.push_back(e % 2 == 0 ? future(e, 1) : put(e, 12000.0, 3));
    }
    Position p = test::positionOf(std::move(legs));
    for (std::size_t e = 0; e < 5; ++e) {
        p.market.expiries[e].futuresPrice = 14300.0 + 150.0 * static_cast<double>(e);
    }
    return p;
}

// The rows come in the order of the dates; every cell is the profit at its date and price as
// one thread computes it, to the bit, whatever the split over threads.
TEST(ProfitTable, StreamsRowsThatHoldEachCellsProfit) {
    const PositionEngine engine = test::engineOf(twentyLegs());
    const std::vector<SYSTEMTIME> dates = evenlySpacedDates(engine, 40);
    // 40 dates by 1001 prices, 12 apart, make 40040 cells.
    const PriceGrid grid{9000.0, 21000.0, 1001};
    std::size_t rows = 0;
    std::vector<std::u16string> messages;
    ASSERT_TRUE(streamProfitTable(
        engine, dates, grid,
        [&](const TableRow& row) {
            // The count of rows received so far serves as the index of the expected date, so a row
            // delivered out of order fails the checks below.
            const DateTerms terms = *engine.termsAt(dates[rows]);
            EXPECT_EQ(row.date.day, dates[rows].day);
            EXPECT_EQ(row.prices.size(), 1001U);
            for (std::size_t k = 0; k < row.prices.size(); ++k) {
                EXPECT_TRUE(test::sameBits(row.profits[k], engine.profit(terms, row.prices[k])));
            }
            ++rows;
            return true;
        },
        messages));
    EXPECT_EQ(rows, dates.size());
    EXPECT_TRUE(messages.empty());
}

TEST(ProfitTable, TheSinkCanStopIt) {
    const PositionEngine engine = test::engineOf(twentyLegs());
    int rows = 0;
    std::vector<std::u16string> messages;
    // A stop asked for by the callback is not an error: the function still returns true. The
    // callback returns true for the first row (1 < 2) and false for the second (2 < 2), so exactly
    // two rows arrive.
    EXPECT_TRUE(streamProfitTable(
        engine, nowAndExpiryDates(engine), {10000.0, 20000.0, 11},
        [&](const TableRow&) { return ++rows < 2; }, messages));
    EXPECT_EQ(rows, 2);
}

// A date outside the position's life or a grid that cannot be used gives its message and no row.
TEST(ProfitTable, RefusesWhatItCannotUse) {
    const PositionEngine engine =
        test::engineOf(test::positionOf({call(0, 14000, 1), call(1, 14000, -1)}));
    struct Case {
        std::vector<SYSTEMTIME> dates;
        PriceGrid grid;
        std::u16string message;
    };
    // In the first case dates[0] is valid and only dates[1] is too late, yet no row may come out:
    // the whole list has to be checked before streaming starts. The last case shows that a single
    // price is refused when the two ends differ.
    const Case cases[] = {
        {{test::positionNow(), test::dateTime(2006, 10, 1)},
         {10000.0, 20000.0, 5},
         u"dates[1]: дата оценки должна быть от 2006-03-14T10:00:00 до 2006-09-12"},
        {{test::positionNow()}, {20000.0, 10000.0, 5}, u"цены: нужно 0 <= от <= до"},
        {{test::positionNow()}, {-1.0, 10000.0, 5}, u"цены: нужно 0 <= от <= до"},
        {{test::positionNow()},
         {10000.0, 20000.0, 0},
         u"цены: число цен от 1 до 100000 (одна цена, только когда от = до)"},
        {{test::positionNow()},
         {10000.0, 20000.0, 1},
         u"цены: число цен от 1 до 100000 (одна цена, только когда от = до)"},
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> messages;
        bool called = false;
        EXPECT_FALSE(streamProfitTable(
            engine, c.dates, c.grid, [&](const TableRow&) { return called = true; }, messages));
        EXPECT_FALSE(called);
        // Comparing the whole vector also requires that there is exactly one message.
        EXPECT_EQ(messages, std::vector<std::u16string>{c.message});
    }
}

TEST(ProfitTable, PricesOutsideTheRangeHaveNoValue) {
    Position p = test::positionOf({call(0, 14000, 1), put(1, 12000, 1)});
    p.market.expiries[1].futuresPrice = 13000.0;
    p.curveRule = CurveRule::spread;
    const PositionEngine engine = test::engineOf(p);
    std::vector<double> row;
    std::vector<std::u16string> messages;
    const SYSTEMTIME date[] = {test::positionNow()};
    // The prices are 0, 1300 and 2600. September lies 1300 below the front, so its futures would
    // stand at -1300, 0 and 1300: only the first is out of range, and zero itself still counts as
    // valid.
    ASSERT_TRUE(streamProfitTable(
        engine, date, {0.0, 2600.0, 3},
        [&](const TableRow& r) {
            // The profits are copied out so that they can be checked after streaming ends; with
            // one date there is only one row to keep.
            row.assign(r.profits.begin(), r.profits.end());
            return true;
        },
        messages));
    ASSERT_EQ(row.size(), 3U);
    EXPECT_TRUE(std::isnan(row[0]));
    EXPECT_FALSE(std::isnan(row[1]));  // 1300: the September futures at 0
    EXPECT_FALSE(std::isnan(row[2]));
}

TEST(ProfitTable, DatesAndPrices) {
    const PositionEngine engine =
        test::engineOf(test::positionOf({call(1, 14000, 1), call(3, 14000, -1)}));
    const std::vector<SYSTEMTIME> expiries = nowAndExpiryDates(engine);
    // Expiries without a leg are included up to the last one that has a leg: only September and
    // March hold legs here, yet June and December are listed too.
    ASSERT_EQ(expiries.size(), 5U);  // now and June 2006 .. March 2007
    EXPECT_EQ(expiries[0].hour, 10);
    EXPECT_EQ(expiries[4].year, 2007);
    EXPECT_EQ(expiries[4].month, 3);

    // 363 days from 14 March 2006 to 12 March 2007 in three steps of 121 days.
    const std::vector<SYSTEMTIME> four = evenlySpacedDates(engine, 4);
    ASSERT_EQ(four.size(), 4U);
    EXPECT_EQ(four[0].hour, 10);
    EXPECT_TRUE(sameDate(four[1], test::dateTime(2006, 7, 13)));
    EXPECT_TRUE(sameDate(four[2], test::dateTime(2006, 11, 11)));
    EXPECT_TRUE(sameDate(four[3], expiryDate(3)));
    // More dates than days: each day once.
    EXPECT_EQ(evenlySpacedDates(engine, 1000).size(), 364U);
    // One date cannot cover both now and the last expiry, so the result is empty.
    EXPECT_TRUE(evenlySpacedDates(engine, 1).empty());

    const PriceGrid grid{0.1, 0.7, 7};
    // Both ends must equal the given bounds exactly, with no rounding from the step; the middle
    // price, 0.1 + 3 * 0.1, need only be within a few units in the last place of 0.4.
    EXPECT_EQ(gridPrice(grid, 0), 0.1);
    EXPECT_EQ(gridPrice(grid, 6), 0.7);
    EXPECT_DOUBLE_EQ(gridPrice(grid, 3), 0.4);
}

}  // namespace
}  // namespace velmora
