// The cone of the front price: the lognormal law's quantiles in closed form, a smile without skew
// giving the same, a skewed smile's ranges holding their chance under its own law, and no cone at
// now.
#include <cmath>

#include <gtest/gtest.h>

#include "market/smile_law.h"
#include "position/futures_law.h"
#include "position/price_cone.h"
#include "pricing/day_count.h"
#include "support/position_builders.h"

namespace velmora {
namespace {

// The standard normal quantiles of 0.84 and 0.975.
constexpr double kZ84 = 0.9944578832097530;
constexpr double kZ975 = 1.959963984540054;

Position callOnFront(std::optional<Smile> smile) {
    Position p;
    p.market = makeMarket(test::positionNow(), 0.05, 14000.0, 0.25);
    p.market.expiries.front().smile = std::move(smile);
    PositionLeg leg;
    leg.kind = LegKind::call;
    leg.expiry = p.market.expiries.front().date;
    leg.strike = 14000.0;
    leg.quantity = 1;
    p.legs = {leg};
    return p;
}

PositionEngine engineOf(const Position& p) {
    std::vector<std::u16string> messages;
    std::optional<PositionEngine> engine = PositionEngine::make(p, Scenario{}, messages);
    EXPECT_TRUE(engine.has_value());
    return *engine;
}

double yearsOf(const PositionEngine& engine, const SYSTEMTIME& d) {
    return static_cast<double>(daysBetween(engine.now(), d)) * kYearsPerDay;
}

// The ranges' ends leave their tails under the law itself, and lie where the exact normal's
// quantiles put them within what the law's normal tail (Abramowitz and Stegun 26.2.19, good to
// some 1e-7) allows.
TEST(PriceCone, LognormalRangesAreTheLawsQuantilesAndNoneAtNow) {
    const PositionEngine engine = engineOf(callOnFront(std::nullopt));
    const SYSTEMTIME d = *daysLater(engine.now(), 30);
    const double v = 0.25 * std::sqrt(yearsOf(engine, d));
    const FuturesLaw law(14000.0, v);
    const std::optional<PriceCone> cone = priceCone(engine, d);
    ASSERT_TRUE(cone.has_value());
    EXPECT_FALSE(cone->fromSmile);
    struct End {
        double price;
        double z;
        double tail;
    };
    for (const End& end :
         {End{cone->inner.low, -kZ84, 0.84}, End{cone->inner.high, kZ84, 0.16},
          End{cone->outer.low, -kZ975, 0.975}, End{cone->outer.high, kZ975, 0.025}}) {
        EXPECT_NEAR(law.above(end.price), end.tail, 1e-12);
        const double exact = 14000.0 * std::exp(-v * v / 2 + end.z * v);
        EXPECT_NEAR(end.price, exact, 5e-7 * exact) << end.tail;
    }
    EXPECT_FALSE(priceCone(engine, engine.now()).has_value());
    Position still = callOnFront(std::nullopt);
    still.market.expiries.front().volatility = 0.0;
    EXPECT_FALSE(priceCone(engineOf(still), d).has_value()) << "no volatility, no spread";
}

// A smile of one total variance everywhere is the lognormal law at its volatility, over the
// smile's own years scaled to the date's.
TEST(PriceCone, FlatSmileGivesTheLognormalAtItsVolatility) {
    Position lognormal = callOnFront(std::nullopt);
    const double years = yearsOf(engineOf(lognormal), lognormal.market.expiries.front().date);
    lognormal.market.expiries.front().volatility = 0.3;
    const Smile flat = Smile::ofSvi({0.09 * years, 0.0, 0.0, 0.0, 0.1}, years);
    const PositionEngine smiled = engineOf(callOnFront(flat));
    const SYSTEMTIME d = *daysLater(smiled.now(), 40);
    const std::optional<PriceCone> a = priceCone(smiled, d);
    const std::optional<PriceCone> b = priceCone(engineOf(lognormal), d);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->fromSmile);
    EXPECT_NEAR(a->inner.low, b->inner.low, 1e-6);
    EXPECT_NEAR(a->inner.high, b->inner.high, 1e-6);
    EXPECT_NEAR(a->outer.low, b->outer.low, 1e-6);
    EXPECT_NEAR(a->outer.high, b->outer.high, 1e-6);
}

// A skewed smile moves the ranges off the lognormal's, and each holds its chance under the law
// of the smile: 16 % and 2.5 % left on either side.
TEST(PriceCone, SkewedSmileRangesLeaveTheirTailsUnderItsLaw) {
    const Position probe = callOnFront(std::nullopt);
    const double years = yearsOf(engineOf(probe), probe.market.expiries.front().date);
    const Smile skewed = Smile::ofSvi({0.04 * years, 0.1 * years, -0.6, 0.05, 0.2}, years);
    const PositionEngine engine = engineOf(callOnFront(skewed));
    const SYSTEMTIME d = *daysLater(engine.now(), 60);
    const std::optional<PriceCone> cone = priceCone(engine, d);
    ASSERT_TRUE(cone.has_value());
    const SmileLaw law(skewed, 14000.0, yearsOf(engine, d) / years);
    EXPECT_NEAR(law.above(cone->inner.low), 0.84, 1e-9);
    EXPECT_NEAR(law.above(cone->inner.high), 0.16, 1e-9);
    EXPECT_NEAR(law.above(cone->outer.low), 0.975, 1e-9);
    EXPECT_NEAR(law.above(cone->outer.high), 0.025, 1e-9);
    // Fatter below than the lognormal of its volatility at the money.
    const double v = std::sqrt(skewed.totalVariance(0.0) * yearsOf(engine, d) / years);
    EXPECT_LT(cone->outer.low, 14000.0 * std::exp(-v * v / 2 - kZ975 * v));
}

}  // namespace
}  // namespace velmora
