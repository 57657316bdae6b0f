// The legs' change in value from one market to the next: each leg valued at each market's own
// "now" and prices, in money; a leg the previous market cannot value has none, and so then has
// the position's total.
#include <gtest/gtest.h>

#include "position/dates.h"
#include "position/day_change.h"
#include "pricing/black.h"
#include "pricing/day_count.h"
#include "support/position_builders.h"

namespace velmora {
namespace {

using test::call;
using test::future;
using test::positionOf;
using test::put;

// The book re-marked a day later: every futures price 1 % up, the June volatility 2 points down.
Market nextDay(const Market& before) {
    Market after = movedTo(positionOf({}), *daysLater(before.now, 1)).market;
    after.rate = before.rate;
    after.multiplier = before.multiplier;
    for (std::size_t e = 0; e < after.expiries.size(); ++e) {
        after.expiries[e].futuresPrice = before.expiries[e].futuresPrice * 1.01;
        after.expiries[e].volatility = before.expiries[e].volatility - (e == 0 ? 0.02 : 0.0);
    }
    return after;
}

TEST(DayChangeTest, EachLegIsValuedAtEachMarketsOwnNowAndPrices) {
    Position position =
        positionOf({call(0, 14500, 2, 400.0), put(0, 14000, -3, 300.0), future(1, 1, 14250.0)});
    position.market.multiplier = 10.0;
    const Market before = position.market;
    position.market = nextDay(before);
    position.market.multiplier = 10.0;
    const DayChange change = dayChange(position, before);
    ASSERT_EQ(change.legs.size(), 3u);

    // Black's values from first principles: the years as the legs count them, whole days.
    const auto value = [](const Market& m, double K, int isCall) {
        const double T = static_cast<double>(daysBetween(m.expiries[0].date, m.now)) * kYearsPerDay;
        return blackPrice(m.expiries[0].futuresPrice, K, m.rate, T, m.expiries[0].volatility,
                          isCall);
    };
    const double callChange =
        2 * (value(position.market, 14500, 1) - value(before, 14500, 1)) * 10.0;
    const double putChange =
        -3 * (value(position.market, 14000, 0) - value(before, 14000, 0)) * 10.0;
    EXPECT_NEAR(change.legs[0].value(), callChange, 1e-9 * std::abs(callChange));
    EXPECT_NEAR(change.legs[1].value(), putChange, 1e-9 * std::abs(putChange));
    EXPECT_DOUBLE_EQ(change.legs[2].value(), 1 * (14300.0 * 1.01 - 14300.0) * 10.0);
    EXPECT_DOUBLE_EQ(change.total.value(),
                     change.legs[0].value() + change.legs[1].value() + change.legs[2].value());
}

TEST(DayChangeTest, ALegOnAnExpiryThePreviousMarketLacksHasNone) {
    Position position = positionOf({call(0, 14500, 1), future(1, 1, 14250.0)});
    Market before = position.market;
    before.expiries.erase(before.expiries.begin());  // no June
    const DayChange change = dayChange(position, before);
    EXPECT_FALSE(change.legs[0].has_value());
    EXPECT_DOUBLE_EQ(change.legs[1].value(), 0.0) << "the same September price";
    EXPECT_FALSE(change.total.has_value());
}

}  // namespace
}  // namespace velmora
