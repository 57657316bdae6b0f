// Where a position lives: the front prices that the table and the chart show by default.
#include "position/price_range.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "position/position_analysis.h"
#include "position/position_file.h"
#include "pricing/day_count.h"
#include "support/position_builders.h"

namespace velmora {
namespace {

PositionEngine exampleEngine(const std::string& name) {
    Position position;
    std::vector<std::u16string> messages;
    EXPECT_TRUE(readPositionFile(std::string(VELMORA_EXAMPLES_DIR) + "/" + name, position, messages,
                                 std::nullopt));
    return test::engineOf(position);
}

// 2.5 standard deviations of the front price at the front expiry either side of it, at least
// 10 % either way.
PriceSpan lawSpan(const PositionEngine& engine) {
    const double F = engine.frontPrice();
    const double years =
        static_cast<double>(daysBetween(engine.frontExpiryDate(), engine.now())) / 365.0;
    const double w = 2.5 * engine.frontVolatility() * std::sqrt(years);
    return {std::min(F * std::exp(-w), 0.9 * F), std::max(F * std::exp(w), 1.1 * F)};
}

// Each example's range holds the law's, every strike with room to spare and the break-evens at
// the front expiry (the tent the chart shows), no side more than twice as far from F as the
// law's.
TEST(PositionPriceRange, EachExampleShowsWhereItLives) {
    for (const char* name :
         {"calendar.json", "diagonal.json", "hedged-short-straddle.json", "ratio-spread.json"}) {
        SCOPED_TRACE(name);
        const PositionEngine engine = exampleEngine(name);
        const PriceSpan span = positionPriceRange(engine);
        const PriceSpan law = lawSpan(engine);
        const double F = engine.frontPrice();
        EXPECT_LE(span.low, law.low * (1.0 + 1e-12));
        EXPECT_GE(span.high, law.high * (1.0 - 1e-12));
        EXPECT_GE(span.low, F - 2.0 * (F - law.low));
        EXPECT_LE(span.high, F + 2.0 * (law.high - F));
        for (const ResolvedLeg& leg : engine.legs()) {
            if (leg.kind != LegKind::future) {
                const double x = engine.frontPriceFor(leg.expiry, leg.strike);
                EXPECT_LT(span.low, 0.97 * x);
                EXPECT_GT(span.high, 1.03 * x);
            }
        }
        for (const double x : analysePosition(engine).payoff.breakEvens) {
            EXPECT_GT(x, span.low);
            EXPECT_LT(x, span.high);
        }
    }
}

// The calendar's tent, between its break-evens at the front expiry, fills a quarter of the
// range (under 15 % of the 7000 to 27000 the chart showed: three deviations at the last
// expiry under the highest volatility).
TEST(PositionPriceRange, ACalendarsTentFillsAQuarterOfIt) {
    const PositionEngine engine = exampleEngine("calendar.json");
    const PriceSpan span = positionPriceRange(engine);
    const std::vector<double> tent = analysePosition(engine).payoff.breakEvens;
    ASSERT_EQ(tent.size(), 2U);
    EXPECT_GE((tent[1] - tent[0]) / (span.high - span.low), 0.24);
}

// A strike far from the market widens its side to at most twice the law's distance from F: a
// 5000 call on a futures price of 100 leaves the range about 100 (the table stepped by 200 from
// 200). A strike within that reach is taken in with a twentieth of itself to spare; under the
// spread rule the range never starts below the range analysed, nor does a strike below it
// widen it.
TEST(PositionPriceRange, AFarStrikeWidensItOnlySoFar) {
    Position p = test::positionOf({test::call(0, 5000, 1, 1.0), test::put(0, 80, 1, 2.0)});
    for (ExpiryMarket& expiry : p.market.expiries) {
        expiry.futuresPrice = 100.0;
    }
    const PositionEngine engine = test::engineOf(p);
    const PriceSpan law = lawSpan(engine);
    const PriceSpan span = positionPriceRange(engine);
    EXPECT_EQ(span.high, 100.0 + 2.0 * (law.high - 100.0));
    EXPECT_EQ(span.low, law.low);  // 80 lies inside the law's range

    p.legs[1].strike = 60.0;
    EXPECT_DOUBLE_EQ(positionPriceRange(test::engineOf(p)).low, 60.0 * 0.95);

    Position spread =
        test::positionOf({test::call(0, 14000, 1, 700.0), test::put(1, 3000, 1, 10.0)});
    spread.market.expiries[1].futuresPrice = 2000.0;
    spread.curveRule = CurveRule::spread;
    EXPECT_EQ(positionPriceRange(test::engineOf(spread)).low, 12300.0);
    // September 5000 below the front starts the range at 5000; December's 4000 put lies below
    // it and widens nothing.
    spread.legs = {test::call(0, 14000, 1, 700.0), test::put(1, 8000, 1, 10.0),
                   test::put(2, 4000, 1, 1.0)};
    spread.market.expiries[1].futuresPrice = 9300.0;
    const PositionEngine below = test::engineOf(spread);
    ASSERT_EQ(below.rangeStart(), 5000.0);
    EXPECT_EQ(positionPriceRange(below).low, lawSpan(below).low);
}

}  // namespace
}  // namespace velmora
