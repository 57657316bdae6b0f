/*
 * Checks that a Calculation holds everything its strategy functions need, so that several can be
 * worked on at once without affecting each other. Each test runs a fixed list of steps on a
 * calculation and flattens the outcome to a vector of doubles, which is compared bit by bit with a
 * reference run made alone. The runs are interleaved on one thread, placed on two threads, or
 * continued on a copy. The interleaved test also confirms that the shared theCombination and
 * calcParams() stay untouched.
 */
#include "strategy/calculation.h"

#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "pricing/day_count.h"
#include "strategy/analysis.h"
#include "strategy/builders.h"
#include "strategy/payoff_curve.h"
#include "support/run_state.h"
#include "support/same_bits.h"
#include "support/time_builders.h"

namespace velmora {
namespace {

// What a calculation shows, flattened to doubles in a fixed order: every leg's fields, the
// totals, the curve's points and both analyses with the probability of profit.
std::vector<double> shown(const Calculation& c) {
    std::vector<double> v;
    const Combination& combination = c.combination;
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        const Leg& leg = *combination.legAt(i);
        v.insert(v.end(), {leg.strike, leg.price, leg.fairValue, leg.delta, leg.gamma, leg.theta,
                           leg.vega, leg.rho, static_cast<double>(leg.signedQuantity())});
    }
    v.insert(v.end(), {combination.totalPrice, combination.totalFairValue, combination.totalDelta,
                       combination.totalGamma, combination.totalTheta, combination.totalVega});
    for (const PayoffPoint& point : combination.curve()) {
        v.insert(v.end(), {point.x, point.y});
    }
    const StrategyAnalysis analysis = analyseStrategy(c);
    for (const PayoffAnalysis* a : {&analysis.atExpiry, &analysis.atDate}) {
        v.push_back(a->empty ? 1.0 : 0.0);
        // The number of break-even points varies, so the length of the result varies too;
        // comparisons have to check the sizes first.
        v.insert(v.end(), a->breakEvens.begin(), a->breakEvens.end());
        v.insert(v.end(), {a->maxProfit.profit, a->maxProfit.x, a->maxLoss.profit, a->maxLoss.x,
                           a->maxProfit.unlimited ? 1.0 : 0.0, a->maxLoss.unlimited ? 1.0 : 0.0});
    }
    // A missing probability becomes -1.0, which no real probability can equal.
    v.push_back(analysis.probabilityOfProfit.value_or(-1.0));
    return v;
}

// Builds the inputs only, with no legs yet. The calendar is made from now, and the expiry argument
// is an index into it, so it must lie within the calendar; the years to expiry follow from the
// same two dates and stay consistent with them.
Calculation calculationAt(std::int32_t price, double rate, double volatility, std::int32_t step,
                          const SYSTEMTIME& now, std::size_t expiry) {
    Calculation c;
    c.now = now;
    c.calendar = makeExpiryCalendar(now);
    c.params.price = price;
    c.params.rate = rate;
    c.params.volatility = volatility;
    c.params.strikeStep = step;
    c.params.strikeCount = 20;
    c.params.expiryDate = c.calendar[expiry].date;
    c.params.yearsToExpiry =
        static_cast<double>(daysBetween(c.params.expiryDate, now)) * kYearsPerDay;
    return c;
}

// The steps a user takes on one calculation: build, widen, shift, a calculation date, the curve.
using Step = std::function<void(Calculation&)>;

// The lambdas capture by value because they run after this function has returned and its
// parameters are gone. The steps must run in order: the build supplies the legs that the width
// change and the shift then move.
std::vector<Step> stepsOf(std::int32_t strategy, bool isSold, const SYSTEMTIME& calcDate) {
    return {
        [=](Calculation& c) { ASSERT_TRUE(buildStrategy(c, strategy, isSold)); },
        [](Calculation& c) { changeWidth(c, true); },
        [](Calculation& c) { shiftStrikes(c, false); },
        [=](Calculation& c) {
            // Writing the date does not redraw anything by itself, hence the buildCurve call after
            // it.
            c.combination.calcDate = calcDate;
            buildCurve(c);
        },
    };
}

class CalculationTest : public ::testing::Test {
protected:
    // The shared state is cleared before each test, which is what lets a test expect zero legs and
    // a zero price there afterwards.
    void SetUp() override { test::resetRunState(); }
    void TearDown() override { test::resetRunState(); }

    // Two calculations with different inputs, a strategy and a date of their own each.
    Calculation first() const {
        return calculationAt(14300, 0.07, 0.3, 1000, test::dateTime(2006, 3, 14, 10), 1);
    }
    Calculation second() const {
        return calculationAt(98765, -0.01, 0.55, 250, test::dateTime(2026, 12, 22, 9, 30), 3);
    }
    std::vector<Step> firstSteps() const {
        return stepsOf(12, false, test::dateTime(2006, 5, 1));  // a bought call condor
    }
    std::vector<Step> secondSteps() const {
        return stepsOf(8, true, test::dateTime(2027, 6, 1, 12));  // a sold ratio call spread
    }

    // Takes the calculation by value, so the steps change a private copy and the caller's object
    // stays as it was.
    static std::vector<double> alone(Calculation c, const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            step(c);
        }
        return shown(c);
    }

    static void expectSameBits(const std::vector<double>& actual,
                               const std::vector<double>& expected) {
        // Fatal before the loop, which indexes both vectors by the size of the first.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            // Stricter than ==, which treats 0.0 and -0.0 as equal and would reject a NaN that
            // matches itself.
            EXPECT_TRUE(test::sameBits(actual[i], expected[i])) << "value " << i;
        }
    }
};

TEST_F(CalculationTest, TwoCalculationsInterleavedGiveTheBitsOfEachAlone) {
    const std::vector<double> firstAlone = alone(first(), firstSteps());
    const std::vector<double> secondAlone = alone(second(), secondSteps());
    // If the two references were equal, results leaking from one calculation into the other could
    // go unnoticed.
    ASSERT_NE(firstAlone, secondAlone);

    Calculation a = first();
    Calculation b = second();
    const std::vector<Step> aSteps = firstSteps();
    const std::vector<Step> bSteps = secondSteps();
    // One index serves both lists, as stepsOf gives each the same number of steps.
    for (std::size_t i = 0; i < aSteps.size(); ++i) {
        aSteps[i](a);
        bSteps[i](b);
        shown(b);  // an analysis of the one between the steps of the other
    }
    expectSameBits(shown(a), firstAlone);
    expectSameBits(shown(b), secondAlone);

    // The window's calculation is untouched: nothing read or wrote its parameters or combination.
    EXPECT_EQ(theCombination.legCount(), 0);
    EXPECT_EQ(calcParams().price, 0);
}

TEST_F(CalculationTest, TwoCalculationsOnTwoThreadsGiveTheBitsOfEachAlone) {
    const std::vector<double> firstAlone = alone(first(), firstSteps());
    const std::vector<double> secondAlone = alone(second(), secondSteps());
    std::vector<double> firstThreaded;
    std::vector<double> secondThreaded;
    // Inputs and steps are created inside the thread, so making the calendar runs concurrently as
    // well. Each thread writes a vector of its own.
    std::thread one([&] { firstThreaded = alone(first(), firstSteps()); });
    std::thread two([&] { secondThreaded = alone(second(), secondSteps()); });
    // Both joins must come before the comparisons: they make the threads' writes visible here and
    // keep the captured locals alive until the threads are done.
    one.join();
    two.join();
    expectSameBits(firstThreaded, firstAlone);
    expectSameBits(secondThreaded, secondAlone);
}

// A copy is a calculation of its own: changing it leaves the original as it was.
TEST_F(CalculationTest, ACopyHoldsLegsOfItsOwn) {
    Calculation a = first();
    for (const Step& step : firstSteps()) {
        step(a);
    }
    const std::vector<double> before = shown(a);
    Calculation copy = a;
    expectSameBits(shown(copy), before);
    shiftStrikes(copy, true);
    // Guards the check below: had the shift moved nothing, an unchanged original would prove
    // nothing.
    EXPECT_NE(shown(copy), before);
    expectSameBits(shown(a), before);
}

}  // namespace
}  // namespace velmora
