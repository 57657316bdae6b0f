// The wizard's combination written as a position values exactly as the combination does: every
// catalogue strategy, bought and sold, at every price of its curve on today, a day between and
// the expiry, its totals (but theta, the position's own: a day's change) and its analysis at
// expiry, to the bit.
#include <cmath>

#include <gtest/gtest.h>

#include "inputs/calc_params.h"
#include "position/dates.h"
#include "position/engine.h"
#include "position/from_combination.h"
#include "position/greeks.h"
#include "position/position_analysis.h"
#include "strategy/analysis.h"
#include "strategy/builders.h"
#include "strategy/catalogue.h"
#include "strategy/payoff_curve.h"
#include "support/same_bits.h"
#include "support/strategy_fixture.h"

namespace velmora {
namespace {

using test::sameBits;

class CombinationBitsTest : public test::StrategyFixture {
protected:
    // Converts whatever theCombination holds at the time of the call, so buildStrategy has to run
    // first. Messages from make fail the test, as a combination from the catalogue should convert
    // without complaint.
    PositionEngine engineOfTheCombination() {
        const Position position = positionFromCombination(theCombination, calcParams(), today);
        std::vector<std::u16string> messages;
        const auto engine = PositionEngine::make(position, Scenario{}, messages);
        EXPECT_TRUE(messages.empty());
        return *engine;
    }
};

// Compares two extremes field by field, with what naming the extreme in a failure. The numbers go
// through sameBits because == would take 0.0 and -0.0 for equal; the flags need no such care.
void expectSameExtreme(const ProfitExtreme& actual, const ProfitExtreme& expected,
                       const char* what) {
    EXPECT_TRUE(sameBits(actual.profit, expected.profit)) << what;
    EXPECT_TRUE(sameBits(actual.x, expected.x)) << what;
    EXPECT_EQ(actual.unlimited, expected.unlimited) << what;
    // The stretch over which it is reached, as the texts name it.
    EXPECT_TRUE(sameBits(actual.xEnd, expected.xEnd)) << what;
    EXPECT_EQ(actual.fromStart, expected.fromStart) << what;
    EXPECT_EQ(actual.endless, expected.endless) << what;
}

// What the combination loses where Black's normal approximation puts a far option a hair below
// 0, quantity times the shortfall, in money.
double belowZero(const PositionEngine& engine, const DateTerms& terms, double x) {
    double sum = 0.0;
    for (std::size_t i = 0; i < engine.legs().size(); ++i) {
        const ResolvedLeg& leg = engine.legs()[i];
        if (leg.kind != LegKind::future && terms.legs[i].alive) {
            const double value = blackPrice(
                terms.legs[i].black, engine.futuresPriceAt(leg.expiry, x), leg.strike, leg.isCall);
            sum += value < 0.0 ? -value * leg.quantity : 0.0;
        }
    }
    return sum * engine.multiplier();
}

TEST_F(CombinationBitsTest, EveryCatalogueStrategyValuesToTheSameBits) {
    int heldAtZero = 0;
    const SYSTEMTIME dates[] = {today, test::dateTime(2006, 5, 13, 18), calcParams().expiryDate};
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(kStrategyCount); ++index) {
        for (const bool isSold : {false, true}) {
            SCOPED_TRACE(testing::Message() << "strategy " << index << (isSold ? " sold" : ""));
            ASSERT_TRUE(buildStrategy(index, isSold));
            const PositionEngine engine = engineOfTheCombination();

            for (const SYSTEMTIME& date : dates) {
                theCombination.calcDate = date;
                buildCurve(theCombination);
                const DateTerms terms = *engine.termsAt(date);
                ASSERT_GT(theCombination.curve().size(), 1U);
                for (const PayoffPoint& point : theCombination.curve()) {
                    const double below = belowZero(engine, terms, point.x);
                    if (below == 0.0) {
                        ASSERT_TRUE(sameBits(engine.profit(terms, point.x), point.y))
                            << "x " << point.x << " on day " << date.day << "." << date.month;
                    } else {
                        // A position's option is never worth less than 0.
                        EXPECT_NEAR(engine.profit(terms, point.x), point.y + below,
                                    1e-12 * std::fabs(point.y))
                            << "x " << point.x;
                        ++heldAtZero;
                    }
                }
            }

            theCombination.computeTotals();
            const PositionGreeks g = positionGreeks(engine, *engine.termsAt(today),
                                                    static_cast<double>(calcParams().price));
            EXPECT_TRUE(sameBits(g.delta, theCombination.totalDelta));
            EXPECT_TRUE(sameBits(g.gamma, theCombination.totalGamma));
            // Theta is the position's: a calendar day's change, not the sheet's time term per
            // trading day.
            const double x = static_cast<double>(calcParams().price);
            EXPECT_NEAR(g.theta,
                        engine.profit(*engine.termsAt(*daysLater(today, 1)), x) -
                            engine.profit(*engine.termsAt(today), x),
                        1e-9 * (std::fabs(g.value) + 1.0));
            EXPECT_TRUE(sameBits(g.vega, theCombination.totalVega));
            EXPECT_TRUE(sameBits(g.value, theCombination.totalFairValue));
            EXPECT_TRUE(sameBits(engine.premium(), theCombination.totalPrice));

            const PayoffAnalysis expected = analyseAtExpiry(theCombination);
            const PositionAnalysis actual = analysePosition(engine);
            ASSERT_FALSE(expected.empty);
            EXPECT_TRUE(actual.exact);
            EXPECT_FALSE(actual.payoff.empty);
            ASSERT_EQ(actual.payoff.breakEvens.size(), expected.breakEvens.size());
            for (std::size_t i = 0; i < expected.breakEvens.size(); ++i) {
                EXPECT_TRUE(sameBits(actual.payoff.breakEvens[i], expected.breakEvens[i]));
            }
            expectSameExtreme(actual.payoff.maxProfit, expected.maxProfit, "maximum profit");
            expectSameExtreme(actual.payoff.maxLoss, expected.maxLoss, "maximum loss");
            // The probability of profit at expiry under the same law, by the same steps.
            const std::optional<double> pop = probabilityOfProfit(theCombination);
            ASSERT_TRUE(pop && actual.probabilityOfProfit);
            EXPECT_TRUE(sameBits(*actual.probabilityOfProfit, *pop));
        }
    }
    EXPECT_GT(heldAtZero, 0) << "a point where the combination's Black value is below 0";
}

}  // namespace
}  // namespace velmora
