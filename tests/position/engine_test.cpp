#include "position/engine.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "position/dates.h"
#include "pricing/day_count.h"
#include "support/plain_black.h"
#include "support/position_builders.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

using test::call;
using test::expiryDate;
using test::future;
using test::put;

constexpr double kR = 0.07;

double years(int days) {
    return days * 0.0027397260273972603;
}

// A short June call and a long September call at 14000, the September futures at 14600: at the
// June expiry the front call is worth its intrinsic value at x, the back call its Black price at
// the September futures price that x implies, with the 92 days left to September.
TEST(PositionValue, ATwoLegCalendarAtTheFrontExpiryByHand) {
    struct Case {
        CurveRule rule;
        double x;
        double backF;
        const char* why;
    };
    const Case cases[] = {
        {CurveRule::ratio, 15000.0, 15000.0 * 14600.0 / 14300.0, "ratio: F keeps 14600/14300"},
        {CurveRule::ratio, 13000.0, 13000.0 * 14600.0 / 14300.0, "ratio, the front call worthless"},
        {CurveRule::spread, 15000.0, 15300.0, "spread: F keeps +300"},
        {CurveRule::spread, 13000.0, 13300.0, "spread, the front call worthless"},
    };
    for (const Case& c : cases) {
        Position p = test::positionOf({call(0, 14000, -1, 900.0), call(1, 14000, 1, 1300.0)});
        p.market.expiries[1].futuresPrice = 14600.0;
        p.market.expiries[1].volatility = 0.25;
        p.curveRule = c.rule;
        const PositionEngine engine = test::engineOf(p);
        const DateTerms terms = *engine.termsAt(expiryDate(0));
        const double front = std::max(c.x - 14000.0, 0.0);
        const double back = test::plain::blackPrice(c.backF, 14000.0, kR, years(92), 0.25, 1);
        const double expected = -(front - 900.0) + (back - 1300.0);
        EXPECT_NEAR(engine.profitPoints(terms, c.x), expected, 1e-9) << c.why;
    }
}

// Under the ratio rule every expiry is at its own market price at the front price, to the bit,
// and that price maps back to the front price: x * (F_i / F_front) missed 14450 by one unit in
// the last place (14449.999999999998 for the calendar's June futures). Drawn prices.
TEST(PositionValue, UnderTheRatioRuleEveryExpiryIsAtItsOwnPriceAtTheFrontPrice) {
    std::mt19937_64 random(20250612);
    std::uniform_real_distribution<double> price(1.0, 200000.0);
    for (int k = 0; k < 20000; ++k) {
        Position p = test::positionOf(
            {call(0, 14000, -1, 785.0), call(1, 14000, 1, 1235.0), put(3, 12000, 1, 500.0)});
        p.market.expiries[0].futuresPrice = k == 0 ? 14300.0 : price(random);
        p.market.expiries[1].futuresPrice = k == 0 ? 14450.0 : price(random);
        p.market.expiries[3].futuresPrice = k == 0 ? 14450.0 : price(random);
        const PositionEngine engine = test::engineOf(p);
        const double front = engine.frontPrice();
        for (const std::size_t e : {0U, 1U, 3U}) {
            const double own = p.market.expiries[e].futuresPrice;
            ASSERT_TRUE(test::sameBits(engine.futuresPriceAt(e, front), own)) << e << " " << front;
            ASSERT_TRUE(test::sameBits(engine.frontPriceFor(e, own), front)) << e << " " << front;
        }
    }
}

// The futures legs: quantity * (F_i(x) - entry), undiscounted, on their own expiry's curve; the
// multiplier turns points into money.
TEST(PositionValue, FuturesLegsAndTheMultiplier) {
    Position p = test::positionOf({future(0, 2, 14000.0), future(2, -3, 15000.0)});
    p.market.expiries[2].futuresPrice = 15730.0;  // 1.1 times the front
    p.market.multiplier = 10.0;
    const PositionEngine engine = test::engineOf(p);
    const DateTerms terms = *engine.termsAt(test::positionNow());
    const double x = 13000.0;
    const double expected = 2 * (x - 14000.0) - 3 * (x * 15730.0 / 14300.0 - 15000.0);
    EXPECT_NEAR(engine.profitPoints(terms, x), expected, 1e-9);
    EXPECT_NEAR(engine.profit(terms, x), 10.0 * expected, 1e-8);
    EXPECT_EQ(engine.premium(), 0.0);
}

// A leg without an entry price enters at the model's value now, so a fresh position shows no
// profit at today's prices; an entry given is kept.
TEST(PositionValue, DefaultEntriesAreTodaysValues) {
    Position p = test::positionOf({call(0, 14000, 3), put(1, 15000, -2), future(3, 5),
                                   call(4, 16000.5, -1), put(2, 13000, 1, 100.0)});
    p.market.expiries[1].futuresPrice = 14800.0;
    p.legs[3].volatility = 0.45;
    const PositionEngine engine = test::engineOf(p);
    const auto& legs = engine.legs();
    EXPECT_EQ(legs[0].entry, test::plain::blackPrice(14300, 14000, kR, years(90), 0.3, 1));
    EXPECT_EQ(legs[1].entry, test::plain::blackPrice(14800, 15000, kR, years(182), 0.3, 0));
    EXPECT_EQ(legs[2].entry, 14300.0);
    EXPECT_EQ(legs[3].entry, test::plain::blackPrice(14300, 16000.5, kR, years(455), 0.45, 1));
    EXPECT_EQ(legs[4].entry, 100.0);
    p.legs.pop_back();
    const PositionEngine fresh = test::engineOf(p);
    EXPECT_EQ(fresh.profitPoints(*fresh.termsAt(test::positionNow()), 14300.0), 0.0);
}

// The shift is added to every leg's volatility and the sum kept at 0 or above; the entry stays
// what it was (the value at the unshifted volatility).
TEST(PositionValue, TheVolatilityShiftNeverGoesBelowZero) {
    Position p = test::positionOf({call(0, 14000, 1), put(0, 14000, 1)});
    p.legs[1].volatility = 0.1;
    const PositionEngine shifted = test::engineOf(p, Scenario{-0.2});
    EXPECT_DOUBLE_EQ(shifted.legs()[0].volatility, 0.1);
    EXPECT_EQ(shifted.legs()[1].volatility, 0.0);
    EXPECT_EQ(shifted.legs()[1].entry,
              test::plain::blackPrice(14300, 14000, kR, years(90), 0.1, 0));
    // At no volatility the put is worth its discounted intrinsic value.
    const DateTerms terms = *shifted.termsAt(test::positionNow());
    EXPECT_NEAR(shifted.optionValue(1, terms.legs[1], 13000.0), 1000.0 * std::exp(-kR * years(90)),
                1e-9);
}

// Under the spread rule an expiry priced below the front reaches 0 first: the prices below that
// are outside the range (no number), its edge is valued as the limit at 0.
TEST(PositionValue, TheSpreadRuleCutsTheRangeWhereAFuturesPriceReachesZero) {
    Position p = test::positionOf({call(0, 14000, 1, 500.0), put(1, 12000, 1, 600.0)});
    p.market.expiries[1].futuresPrice = 13000.0;
    p.curveRule = CurveRule::spread;
    const PositionEngine engine = test::engineOf(p);
    EXPECT_EQ(engine.rangeStart(), 1300.0);
    const DateTerms terms = *engine.termsAt(expiryDate(1));
    EXPECT_TRUE(std::isnan(engine.profitPoints(terms, 1299.0)));
    EXPECT_EQ(engine.profitPoints(terms, 1300.0), 12000.0 - 500.0 - 600.0);
    p.curveRule = CurveRule::ratio;
    EXPECT_EQ(test::engineOf(p).rangeStart(), 0.0);
}

// Valuation dates run from now to the last leg's expiry; an option is alive while the date is
// before its expiry, with the whole days left.
TEST(PositionValue, ValuationDatesAndWhatIsAlive) {
    const PositionEngine engine =
        test::engineOf(test::positionOf({call(0, 14000, 1, 500.0), call(2, 14000, -1, 900.0)}));
    EXPECT_FALSE(engine.termsAt(test::dateTime(2006, 3, 14, 9, 59)));
    EXPECT_FALSE(engine.termsAt(test::dateTime(2006, 12, 12, 0, 0, 0, 1)));
    EXPECT_EQ(*engine.valuationDateProblem(test::dateTime(2007, 1, 1)),
              u"дата оценки должна быть от 2006-03-14T10:00:00 до 2006-12-12");
    const DateTerms dayBefore = *engine.termsAt(test::dateTime(2006, 6, 11, 23, 59));
    EXPECT_TRUE(dayBefore.legs[0].alive);
    EXPECT_EQ(dayBefore.legs[0].years, years(1));
    const DateTerms onExpiry = *engine.termsAt(test::dateTime(2006, 6, 12, 8));
    EXPECT_FALSE(onExpiry.legs[0].alive);
    EXPECT_TRUE(onExpiry.legs[1].alive);
    EXPECT_EQ(onExpiry.legs[1].years, years(183));
    EXPECT_FALSE(engine.termsAt(expiryDate(2))->legs[1].alive);
}

// Every day from before now to past the last expiry, at the first and the last moment of the day
// and about now's time: a date is a valuation date and a leg alive exactly as the 1601 counts of
// the records order them, and the years left are the day count's whole days.
TEST(PositionValue, EveryDateCountsItsDaysAsTheDayCountDoes) {
    const PositionEngine engine = test::engineOf(test::positionOf(
        {call(0, 14000, 1), put(1, 13000, -2), call(2, 15000, 1), future(3, 1), put(4, 14500, 1)}));
    const auto ticks = [](const SYSTEMTIME& t) {
        std::uint64_t count = 0;
        EXPECT_TRUE(systemTimeToFileTime(t, count));
        return count;
    };
    const std::uint64_t first = ticks(engine.now());
    const std::uint64_t last = ticks(engine.lastExpiryDate());
    for (SYSTEMTIME day = test::dateTime(2006, 3, 13); day.year < 2008; day = *daysLater(day, 1)) {
        for (const SYSTEMTIME& d :
             {day, test::dateTime(day.year, day.month, day.day, 9, 59, 59, 999),
              test::dateTime(day.year, day.month, day.day, 10),
              test::dateTime(day.year, day.month, day.day, 23, 59, 59, 999)}) {
            const std::optional<DateTerms> terms = engine.termsAt(d);
            const bool valuation = ticks(d) >= first && ticks(d) <= last;
            ASSERT_EQ(terms.has_value(), valuation) << isoDateTime(d);
            ASSERT_EQ(engine.valuationDateProblem(d).has_value(), !valuation) << isoDateTime(d);
            for (std::size_t i = 0; terms && i < engine.legs().size(); ++i) {
                const SYSTEMTIME& expiry = engine.position().legs[i].expiry;
                const bool alive =
                    engine.legs()[i].kind != LegKind::future && ticks(d) < ticks(expiry);
                ASSERT_EQ(terms->legs[i].alive, alive) << isoDateTime(d) << ", leg " << i;
                if (alive) {
                    EXPECT_TRUE(
                        test::sameBits(terms->legs[i].years,
                                       static_cast<double>(daysBetween(expiry, d)) * kYearsPerDay))
                        << isoDateTime(d) << ", leg " << i;
                }
            }
        }
    }
}

}  // namespace
}  // namespace velmora
