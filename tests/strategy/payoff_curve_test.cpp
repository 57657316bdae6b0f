/*
 * Checks the profit curve of a combination: where its points lie, what the legs are worth there at
 * and before expiry, and that the net premium is taken off. Most tests let buildStrategy fill
 * theCombination and its curve; after changing calcDate a test has to call buildCurve itself
 * before reading the curve. The last test compares the curve with plainCurve, a single-threaded
 * reference, over many grid sizes.
 */
#include "strategy/payoff_curve.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "pricing/black.h"
#include "pricing/day_count.h"
#include "strategy/builders.h"
#include "support/plain_black.h"
#include "support/strategy_fixture.h"

namespace velmora {
namespace {

using PayoffCurveTest = test::StrategyFixture;

// Ten strikes 1000 apart give 10 * 10 - 9 = 91 points, 100 apart, from 10000 to 19000. With p paid
// for the call, the profit is -p up to the strike of 14000 and x - 14000 - p above it.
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
    // Starts away from zero so that the check below proves valueAt wrote the 0 and reported
    // success, as opposed to leaving the variable alone.
    double value = 1.0;
    ASSERT_TRUE(valueAt(*theCombination.legAt(1), 14000.0, calcParams().expiryDate, value));
    EXPECT_EQ(value, 0.0);
}

TEST_F(PayoffCurveTest, ASoldStraddlePeaksAtItsStrikeWithThePremium) {
    ASSERT_TRUE(buildStrategy(2, true));
    // Selling brings money in, so the net price is negative and its opposite is the premium
    // received. At 14000 both the call and the put are worth 0, which leaves the whole premium as
    // profit.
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
    // The curve made by buildStrategy is for the expiry date; without this call it would not
    // reflect the new calcDate.
    buildCurve(theCombination);
    // Whole days count and the hour of 18 does not: 13 May to 12 June is 30 days, so T is 30 /
    // 365, about 0.0822.
    const double T = 30 * 0.0027397260273972603;
    for (const PayoffPoint& point : theCombination.curve()) {
        const double expected = -1.0 * blackPrice(point.x, 15000.0, 0.07, T, 0.3, 1) +
                                blackPrice(point.x, 14000.0, 0.07, T, 0.3, 1);
        EXPECT_NEAR(point.y, expected - theCombination.totalPrice, 1e-9) << point.x;
    }
}

// On the expiry date the totals come out as zero, so there is no premium to subtract and the call
// at 15000 shows its full 15000 - 14000 = 1000.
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
    // The spacing is the step divided by 10 in whole numbers, and the count is 10 * strikes - 9. A
    // step of 25 gives 2, so 91 points run 90 * 2 = 180 from 14200 to 14380, short of the 9 * 25 =
    // 225 the strikes cover. Counts of 0 and -3 give -9 and -39, hence no points.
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

// A put shows the rule clearly: its intrinsic value at a price of 0 would be 14000, yet the leg
// adds nothing and only the premium remains. When valueAt returns false it leaves the output as it
// was.
TEST_F(PayoffCurveTest, NoLegHasAValueAtANonPositivePrice) {
    ASSERT_TRUE(buildStrategy(1, false));
    EXPECT_EQ(profitAt(theCombination, 0.0), -theCombination.totalPrice);
    EXPECT_EQ(profitAt(theCombination, -500.0), -theCombination.totalPrice);
    double value = 5.0;
    EXPECT_FALSE(valueAt(*theCombination.legAt(1), 0.0, calcParams().expiryDate, value));
    EXPECT_EQ(value, 5.0);
}

// The curve as one plain loop on one thread: each point's price by repeated addition, each leg's
// value by the plain transcription of the model (the intrinsic value at expiry), summed in leg
// order, less the net premium.
std::vector<PayoffPoint> plainCurve(const Combination& combination) {
    const CalcParams& p = calcParams();
    std::vector<PayoffPoint> points;
    // Ten points per gap between strikes plus the closing one; the product is formed in 64 bits so
    // a large count cannot overflow.
    const std::int64_t n = 10 * std::int64_t{p.strikeCount} - 9;
    double x = static_cast<double>(lowestStrike());
    // Integer division comes before the conversion, so a step of 25 gives 2.0 and not 2.5.
    const double dx = static_cast<double>(p.strikeStep / 10);
    const double T =
        static_cast<double>(daysBetween(p.expiryDate, combination.calcDate)) * kYearsPerDay;
    for (std::int64_t i = 0; i < n; ++i) {
        double sum = 0.0;
        for (std::int32_t k = 1; x > 0.0 && k <= combination.legCount(); ++k) {
            const Leg& leg = *combination.legAt(k);
            double v = 0.0;
            if (T > 0.0) {
                v = test::plain::blackPrice(x, leg.strike, p.rate, T, p.volatility, leg.isCall);
            } else if (leg.isCall != 0) {
                v = x > leg.strike ? x - leg.strike : 0.0;
            } else {
                v = x < leg.strike ? leg.strike - x : 0.0;
            }
            // The order of the additions matters: floating-point sums depend on it, and the result
            // is compared bit for bit.
            sum = static_cast<double>(leg.signedQuantity()) * v + sum;
        }
        points.push_back({x, sum - combination.totalPrice});
        x = dx + x;
    }
    return points;
}

// The curve, split over worker threads for large grids, is bit for bit the plain loop's: several
// strategies, before and at expiry, grid sizes odd and even, just below and above the sizes where
// the work is split, and large.
TEST_F(PayoffCurveTest, IsBitForBitThePlainLoopWhateverTheThreads) {
    struct Case {
        std::int32_t index;
        bool isSold;
        std::int32_t step;
        const char* what;
    };
    const Case strategies[] = {
        {12, false, 1000, "a bought call condor"}, {11, true, 1000, "a sold put butterfly"},
        {2, true, 1000, "a sold straddle"},        {8, false, 250, "a ratio call spread"},
        {0, false, 25, "one bought call, dx = 2"},
    };
    // In points, 205 and 206 strikes give 2041 and 2051, 410 and 411 give 4091 and 4101, 820 and
    // 821 give 8191 and 8201, and 6554 and 6555 give 65531 and 65541, so these pairs lie on either
    // side of a power of two.
    const std::int32_t counts[] = {1,   2,   10,  203, 204,  205,  206,  207,
                                   410, 411, 820, 821, 3277, 6554, 6555, 20001};
    for (const Case& c : strategies) {
        for (const std::int32_t count : counts) {
            for (const bool beforeExpiry : {true, false}) {
                // Keeps even the widest grid at positive prices: 20001 strikes 1000 apart span 20
                // million. The strikes also stay within 32 bits.
                calcParams().price = 2000000000;
                calcParams().strikeStep = c.step;
                calcParams().strikeCount = count;
                ASSERT_TRUE(buildStrategy(c.index, c.isSold)) << c.what;
                if (beforeExpiry) {
                    theCombination.calcDate = test::dateTime(2006, 5, 13);  // 30 days left
                    buildCurve(theCombination);
                }
                const std::vector<PayoffPoint> expected = plainCurve(theCombination);
                const std::vector<PayoffPoint>& curve = theCombination.curve();
                ASSERT_EQ(curve.size(), expected.size()) << c.what << ", " << count;
                // The sizes are asserted first because this reads expected.size() points from both
                // arrays. Comparing bytes also tells 0.0 from -0.0, which == would not.
                EXPECT_EQ(std::memcmp(curve.data(), expected.data(),
                                      expected.size() * sizeof(PayoffPoint)),
                          0)
                    << c.what << ", " << count << " strikes, before expiry " << beforeExpiry;
            }
        }
    }
}

}  // namespace
}  // namespace velmora
