#include "strategy/payoff_curve.h"

#include <cmath>

#include <gtest/gtest.h>

#include "pricing/black.h"
#include "strategy/builders.h"
#include "support/strategy_fixture.h"

namespace velmora {
namespace {

using PayoffCurveTest = test::StrategyFixture;

TEST_F(PayoffCurveTest, ABoughtCallAtExpiry) {
    ASSERT_TRUE(buildStrategy(0, false));
    const double p = theCombination.legPrice(1);
    const auto& curve = theCombination.curve();
    ASSERT_EQ(curve.size(), 91U);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const double x = 10000.0 + 100.0 * static_cast<double>(i);
        EXPECT_EQ(curve[i].x, x);
        EXPECT_DOUBLE_EQ(curve[i].y, (x > 14000.0 ? x - 14000.0 : 0.0) - p) << x;
    }
}

TEST_F(PayoffCurveTest, ABoughtPutAtExpiryIsWorthNothingAtItsStrike) {
    ASSERT_TRUE(buildStrategy(1, false));
    const double p = theCombination.legPrice(1);
    EXPECT_DOUBLE_EQ(profitAt(theCombination, 13000.0), 1000.0 - p);
    EXPECT_DOUBLE_EQ(profitAt(theCombination, 14000.0), -p);
    EXPECT_DOUBLE_EQ(profitAt(theCombination, 18000.0), -p);
    double value = 1.0;
    ASSERT_TRUE(valueAt(*theCombination.legAt(1), 14000.0, calcParams().expiryDate, value));
    EXPECT_EQ(value, 0.0);
}

TEST_F(PayoffCurveTest, ASoldStraddlePeaksAtItsStrikeWithThePremium) {
    ASSERT_TRUE(buildStrategy(2, true));
    const double premium = -theCombination.totalPrice;
    EXPECT_GT(premium, 0.0);
    double best = -1e300;
    double bestX = 0.0;
    for (const PayoffPoint& point : theCombination.curve()) {
        if (point.y > best) {
            best = point.y;
            bestX = point.x;
        }
    }
    EXPECT_EQ(bestX, 14000.0);
    EXPECT_DOUBLE_EQ(best, premium);
}

TEST_F(PayoffCurveTest, BeforeExpiryTheLegsAreWorthTheirBlackPrice) {
    ASSERT_TRUE(buildStrategy(6, false));                       // +1C 14000, -1C 15000
    theCombination.calcDate = test::dateTime(2006, 5, 13, 18);  // 30 days before the expiry
    buildCurve(theCombination);
    const double T = 30 * 0.0027397260273972603;
    for (const PayoffPoint& point : theCombination.curve()) {
        const double expected = -1.0 * blackPrice(point.x, 15000.0, 0.07, T, 0.3, 1) +
                                blackPrice(point.x, 14000.0, 0.07, T, 0.3, 1);
        EXPECT_NEAR(point.y, expected - theCombination.totalPrice, 1e-9) << point.x;
    }
}

TEST_F(PayoffCurveTest, WhenTodayIsTheExpiryTheCurveCarriesNoPremium) {
    setFixedLocalNow(test::dateTime(2006, 6, 12, 11));
    calcParams().yearsToExpiry = 0.0;
    ASSERT_TRUE(buildStrategy(0, false));
    EXPECT_EQ(theCombination.totalPrice, 0.0);
    EXPECT_EQ(profitAt(theCombination, 15000.0), 1000.0);
}

TEST_F(PayoffCurveTest, SamplingFollowsTheGrid) {
    struct Case {
        std::int32_t step;
        std::int32_t count;
        std::size_t points;
        double first;
        double last;
        const char* why;
    };
    const Case cases[] = {
        {1000, 1, 1, 14000, 14000, "one strike, one point"},
        {5, 10, 91, 14280, 14280, "a step below 10 gives dx = 0"},
        {25, 10, 91, 14200, 14380, "a step of 25 gives dx = 2: 180 of the 225"},
        {1000, 0, 0, 0, 0, "no strikes, no curve"},
        {1000, -3, 0, 0, 0, "a negative count, no curve"},
    };
    for (const Case& c : cases) {
        calcParams().strikeStep = c.step;
        calcParams().strikeCount = c.count;
        ASSERT_TRUE(buildStrategy(0, false));
        const auto& curve = theCombination.curve();
        ASSERT_EQ(curve.size(), c.points) << c.why;
        if (!curve.empty()) {
            EXPECT_EQ(curve.front().x, c.first) << c.why;
            EXPECT_EQ(curve.back().x, c.last) << c.why;
        }
    }
}

TEST_F(PayoffCurveTest, NoLegHasAValueAtANonPositivePrice) {
    ASSERT_TRUE(buildStrategy(1, false));
    EXPECT_EQ(profitAt(theCombination, 0.0), -theCombination.totalPrice);
    EXPECT_EQ(profitAt(theCombination, -500.0), -theCombination.totalPrice);
    double value = 5.0;
    EXPECT_FALSE(valueAt(*theCombination.legAt(1), 0.0, calcParams().expiryDate, value));
    EXPECT_EQ(value, 5.0);
}

}  // namespace
}  // namespace velmora
