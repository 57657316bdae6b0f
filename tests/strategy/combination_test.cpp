/*
 * Exercises the legs, totals and labels of the shared object theCombination. Tests fill it either
 * leg by leg through add or with buildStrategy, then call computeTotals or reprice and read the
 * totals back. The totals depend on the fixed clock as well as on the calculation parameters, so
 * some tests move the clock before computing. Leg positions count from 1 throughout.
 */
#include "strategy/combination.h"

#include <gtest/gtest.h>

#include "pricing/black.h"
#include "strategy/builders.h"
#include "support/strategy_fixture.h"

namespace velmora {
namespace {

class CombinationTest : public test::StrategyFixture {
protected:
    // Price is what was paid per unit; the underlying is fixed at 14300, so a test varies only
    // side, type, quantity and strike.
    void add(std::int32_t quantity, bool isSold, bool isCall, std::int64_t strike,
             double price = 0.0) {
        theCombination.addLeg(
            std::make_unique<Leg>(price, 14300.0, quantity, isSold, isCall, strike));
    }
    static void expectZeroTotals() {
        EXPECT_EQ(theCombination.totalDelta, 0.0);
        EXPECT_EQ(theCombination.totalGamma, 0.0);
        EXPECT_EQ(theCombination.totalTheta, 0.0);
        EXPECT_EQ(theCombination.totalVega, 0.0);
        EXPECT_EQ(theCombination.totalPrice, 0.0);
        EXPECT_EQ(theCombination.totalFairValue, 0.0);
    }
};

TEST_F(CombinationTest, AnEmptyCombinationReadsNothing) {
    // A stale total is planted so that a computation which merely skips an empty combination,
    // without clearing the totals, would fail.
    theCombination.totalPrice = 5.0;
    theCombination.computeTotals();
    expectZeroTotals();
    EXPECT_EQ(theCombination.legCount(), 0);
    EXPECT_EQ(theCombination.legPrice(1), -1.0);
    EXPECT_EQ(theCombination.legStrike(1), -1.0);
    // With no legs the slots must keep their old texts: legLabels writes only the slots it has
    // legs for.
    LegLabels slots{u"a", u"b", u"c", u"d"};
    theCombination.legLabels(slots);
    EXPECT_EQ(slots, (LegLabels{u"a", u"b", u"c", u"d"}));
}

TEST_F(CombinationTest, PositionsOutsideTheLegsAreIgnored) {
    ASSERT_TRUE(buildStrategy(12, false));  // a condor: four legs
    // Just below the first leg, just past the fourth, and negative: reads give a null leg, -1.0 or
    // 0, and writes do nothing.
    for (const std::int32_t position : {0, 5, -1}) {
        EXPECT_EQ(theCombination.legAt(position), nullptr) << position;
        EXPECT_EQ(theCombination.legPrice(position), -1.0) << position;
        EXPECT_EQ(theCombination.legStrike(position), -1.0) << position;
        EXPECT_EQ(theCombination.isPriceEdited(position), 0) << position;
        theCombination.setLegStrike(position, 1.0);
        theCombination.setLegPrice(position, 1.0);
        theCombination.markPriceEdited(position);
    }
    // The rejected writes above must not have landed on a real leg either.
    for (std::int32_t i = 1; i <= 4; ++i) {
        EXPECT_NE(theCombination.legStrike(i), 1.0);
        EXPECT_EQ(theCombination.isPriceEdited(i), 0);
    }
    theCombination.markPriceEdited(2);
    EXPECT_EQ(theCombination.isPriceEdited(2), 1);
    theCombination.clearPriceEdited();
    EXPECT_EQ(theCombination.isPriceEdited(2), 0);
}

TEST_F(CombinationTest, TotalsUseTheSignedQuantity) {
    // Two sold at 100 count as -2 * 100 = -200. The leg's own delta stays per unit and positive
    // for a call; the sign enters only in the total.
    add(2, true, true, 14000, 100.0);
    theCombination.computeTotals();
    EXPECT_EQ(theCombination.totalPrice, -200.0);
    const Leg& leg = *theCombination.legAt(1);
    EXPECT_EQ(theCombination.totalDelta, -2.0 * leg.delta);
    EXPECT_EQ(theCombination.totalFairValue, -2.0 * leg.fairValue);
    EXPECT_GT(leg.delta, 0.0);
}

TEST_F(CombinationTest, RepriceUsesTheParametersAndTotalsUseToday) {
    add(1, false, true, 14000);
    add(2, true, false, 15000);
    theCombination.reprice();
    const CalcParams& p = calcParams();
    for (std::int32_t i = 1; i <= 2; ++i) {
        const Leg& leg = *theCombination.legAt(i);
        EXPECT_EQ(leg.price, blackPrice(14300.0, leg.strike, p.rate, p.yearsToExpiry, p.volatility,
                                        leg.isCall));
        // Price comes from the parameters' time to expiry, fair value from the days left on the
        // clock, and here the two agree exactly.
        EXPECT_EQ(leg.fairValue, leg.price) << "the parameters were applied today";
    }
    EXPECT_DOUBLE_EQ(theCombination.totalPrice,
                     theCombination.legPrice(1) - 2 * theCombination.legPrice(2));
}

TEST_F(CombinationTest, OnTheExpiryDateNoLegCanBeValued) {
    add(1, false, true, 14000, 500.0);
    // A recognisable old value, to show that a failed valuation clears the greeks but does not
    // touch the fair value.
    theCombination.legAt(1)->fairValue = 77.0;
    setFixedLocalNow(test::dateTime(2006, 6, 12, 9));
    theCombination.computeTotals();
    expectZeroTotals();
    const Leg& leg = *theCombination.legAt(1);
    EXPECT_EQ(leg.greeks(), GreekSet{});
    EXPECT_EQ(leg.fairValue, 77.0) << "the previous fair value stays";
}

TEST_F(CombinationTest, AfterTheExpiryTheDaysCountWithoutSign) {
    add(1, false, true, 14000);
    setFixedLocalNow(test::dateTime(2006, 9, 10));  // 90 days after 12 June
    theCombination.computeTotals();
    // The distance to the expiry is taken as an absolute value, so 90 days past it gives the same
    // T as 90 days before: 90 / 365, about 0.2466.
    const double T = 90 * 0.0027397260273972603;
    EXPECT_EQ(theCombination.totalFairValue, blackPrice(14300.0, 14000.0, 0.07, T, 0.3, 1));
}

TEST_F(CombinationTest, ALegWithoutUnderlyingIsLeftOut) {
    // An underlying of 0 cannot be valued, and the whole leg drops out, its price included: the
    // total is 10, not 20.
    theCombination.addLeg(std::make_unique<Leg>(10.0, 0.0, 1, false, true, 14000));
    add(1, false, true, 14000, 10.0);
    theCombination.computeTotals();
    EXPECT_EQ(theCombination.totalPrice, 10.0) << "only the second leg counts";
}

TEST_F(CombinationTest, LabelsNameSideQuantityAndType) {
    struct Case {
        std::int32_t index;
        bool isSold;
        LegLabels labels;
    };
    const Case cases[] = {
        {0, false, {u"+1C", u"", u"", u""}},
        {4, true, {u"-1P", u"-2C", u"", u""}},
        {10, false, {u"+1C", u"-2C", u"+1C", u""}},
        {13, true, {u"-1P", u"+1P", u"+1P", u"-1P"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(buildStrategy(c.index, c.isSold));
        // Fresh slots for each case, since slots beyond the last leg are left as they were.
        LegLabels slots;
        theCombination.legLabels(slots);
        EXPECT_EQ(slots, c.labels) << c.index;
    }
}

}  // namespace
}  // namespace velmora
