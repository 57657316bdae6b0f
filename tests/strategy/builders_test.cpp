/*
 * Checks the strategy builders and the two spinner actions on their result, shifting and changing
 * width, all through the shared theCombination and calcParams(). A table of expected legs drives
 * the build tests, with strikes stated relative to those derived from the price. The spinner tests
 * each build a strategy first, since the actions move the legs already there, and then read back
 * strikes and leg prices. A leg price overwritten by hand shows whether an action repriced. The
 * last test compares the spinners with their refresh-free counterparts followed by a single
 * refresh.
 */
#include "strategy/builders.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "strategy/payoff_curve.h"
#include "support/strategy_fixture.h"

namespace velmora {
namespace {

// Where a leg's strike lies, relative to the strikes the builders derive from the price.
enum class At { A, AminusStep, AplusStep, L, U, LminusStep, UplusStep };

// Expected properties of one leg. The side is relative so that one table serves both directions:
// with sameSide false, a bought strategy sells the leg and a sold strategy buys it.
struct LegRule {
    std::int32_t quantity;
    bool sameSide;  // the offer's side (else the opposite one)
    bool isCall;
    At at;
};

// The order of the legs matters: entry i is compared with the combination's leg i + 1, not
// searched for.
struct Row {
    std::int32_t index;
    std::vector<LegRule> legs;
};

const std::vector<Row>& rows() {
    // Indices 0 to 13 are the complete accepted range; the test for unknown indices relies on 14
    // being the first one refused.
    static const std::vector<Row> table = {
        {0, {{1, true, true, At::A}}},
        {1, {{1, true, false, At::A}}},
        {2, {{1, true, true, At::A}, {1, true, false, At::A}}},
        {3, {{1, true, false, At::L}, {1, true, true, At::U}}},
        {4, {{1, true, false, At::L}, {2, true, true, At::U}}},
        {5, {{2, true, false, At::L}, {1, true, true, At::U}}},
        {6, {{1, true, true, At::L}, {1, false, true, At::U}}},
        {7, {{1, false, false, At::L}, {1, true, false, At::U}}},
        {8, {{1, true, true, At::L}, {2, false, true, At::U}}},
        {9, {{2, false, false, At::L}, {1, true, false, At::U}}},
        {10,
         {{1, true, true, At::AminusStep},
          {2, false, true, At::A},
          {1, true, true, At::AplusStep}}},
        {11,
         {{1, true, false, At::AminusStep},
          {2, false, false, At::A},
          {1, true, false, At::AplusStep}}},
        {12,
         {{1, true, true, At::LminusStep},
          {1, false, true, At::L},
          {1, false, true, At::U},
          {1, true, true, At::UplusStep}}},
        {13,
         {{1, true, false, At::LminusStep},
          {1, false, false, At::L},
          {1, false, false, At::U},
          {1, true, false, At::UplusStep}}},
    };
    return table;
}

class BuildersTest : public test::StrategyFixture {
protected:
    static std::vector<double> strikes() { return test::legStrikes(); }
};

TEST_F(BuildersTest, DerivedStrikes) {
    struct Case {
        std::int32_t price;
        std::int64_t a, l, u;
    };
    // With strikes 1000 apart, 14300 rounds down to 14000, while 14500, exactly halfway, rounds up
    // to 15000. A price that lies on a strike takes it as the lower bracket, so 14000 still gives
    // 14000 and 15000 rather than two equal strikes.
    for (const Case& c : {Case{14300, 14000, 14000, 15000}, Case{14500, 15000, 14000, 15000},
                          Case{14000, 14000, 14000, 15000}, Case{14999, 15000, 14000, 15000}}) {
        calcParams().price = c.price;
        EXPECT_EQ(atmStrike(), c.a) << c.price;
        EXPECT_EQ(bracketStrikes().lower, c.l) << c.price;
        EXPECT_EQ(bracketStrikes().upper, c.u) << c.price;
    }
}

TEST_F(BuildersTest, EveryStrategyBoughtAndSold) {
    // The three prices separate A from L and U: at 14300 and 14000 A equals L, at 14500 it equals
    // U. A builder that used the wrong one of them would pass at some prices but not at all three.
    for (const std::int32_t price : {14300, 14500, 14000}) {
        calcParams().price = price;
        const std::int64_t a = atmStrike();
        const auto [l, u] = bracketStrikes();
        // Turns a rule's position into a strike for the current price. At 14500 the butterfly of
        // row 10 must lie at 14000, 15000 and 16000, and the condor of row 12 at 13000, 14000,
        // 15000 and 16000.
        const auto strikeOf = [&](At at) -> double {
            switch (at) {
                case At::A: return static_cast<double>(a);
                case At::AminusStep: return static_cast<double>(a - 1000);
                case At::AplusStep: return static_cast<double>(a + 1000);
                case At::L: return static_cast<double>(l);
                case At::U: return static_cast<double>(u);
                case At::LminusStep: return static_cast<double>(l - 1000);
                case At::UplusStep: return static_cast<double>(u + 1000);
            }
            // Reached only for a value outside the enumeration, as each enumerator returns above.
            return 0.0;
        };
        for (const Row& row : rows()) {
            for (const bool isSold : {false, true}) {
                ASSERT_TRUE(buildStrategy(row.index, isSold));
                // Fatal on a mismatch, because the loop below dereferences legAt for each expected
                // leg.
                ASSERT_EQ(theCombination.legCount(), static_cast<std::int32_t>(row.legs.size()));
                for (std::size_t i = 0; i < row.legs.size(); ++i) {
                    const LegRule& rule = row.legs[i];
                    // Legs are numbered from 1, the table's vector from 0.
                    const Leg& leg = *theCombination.legAt(static_cast<std::int32_t>(i + 1));
                    const auto where = ::testing::Message()
                                       << "price " << price << " row " << row.index
                                       << (isSold ? " sold" : " bought") << " leg " << i + 1;
                    EXPECT_EQ(leg.quantity, rule.quantity) << where;
                    // For row 8 this wants one bought and two sold calls when bought, and one sold
                    // and two bought calls when sold. The quantity stays positive either way; the
                    // side is held only in isSold.
                    EXPECT_EQ(leg.isSold != 0, rule.sameSide ? isSold : !isSold) << where;
                    EXPECT_EQ(leg.isCall != 0, rule.isCall) << where;
                    EXPECT_EQ(leg.strike, strikeOf(rule.at)) << where;
                    EXPECT_EQ(leg.underlying, static_cast<double>(price)) << where;
                    EXPECT_GT(leg.price, 0.0) << where << ": repriced by the build";
                }
                EXPECT_EQ(theCombination.calcDate.month, 6) << "refreshed at the expiry";
                EXPECT_EQ(theCombination.curve().size(), 91U);
            }
        }
    }
}

// A refused index must leave the earlier build in place, so the single leg of strategy 0 is still
// there after both failures.
TEST_F(BuildersTest, AnUnknownIndexChangesNothing) {
    ASSERT_TRUE(buildStrategy(0, false));
    EXPECT_FALSE(buildStrategy(14, false));
    EXPECT_FALSE(buildStrategy(0xFFFF, true));
    EXPECT_EQ(theCombination.legCount(), 1);
}

TEST_F(BuildersTest, ShiftStopsAtTheEndsOfTheGrid) {
    ASSERT_TRUE(buildStrategy(3, false));  // strangle 14000 / 15000 on the grid 10000..19000
    // Four steps of 1000 take the upper leg from 15000 to 19000, the top strike.
    for (int i = 0; i < 4; ++i) {
        shiftStrikes(true);
    }
    EXPECT_EQ(strikes(), (std::vector<double>{18000, 19000}));
    // No refresh would produce a negative price here, so -7.0 marks the leg: if it survives an
    // action, nothing was repriced.
    theCombination.setLegPrice(1, -7.0);
    shiftStrikes(true);
    EXPECT_EQ(strikes(), (std::vector<double>{18000, 19000})) << "the last leg is at the top";
    EXPECT_EQ(theCombination.legPrice(1), -7.0) << "a blocked shift does not reprice";
    // Eight steps bring the lower leg from 18000 to 10000 and the ninth is blocked. The price is
    // positive afterwards because the eight successful shifts repriced and the blocked one left
    // that result alone.
    for (int i = 0; i < 9; ++i) {
        shiftStrikes(false);
    }
    EXPECT_EQ(strikes(), (std::vector<double>{10000, 11000})) << "stopped at the lowest strike";
    EXPECT_GT(theCombination.legPrice(1), 0.0);
}

// Each case starts from a fresh build, so the expected strikes are one width step away from the
// built ones, or equal to them where the change is undone or does not apply.
TEST_F(BuildersTest, WidthMovesTheOuterLegs) {
    struct Case {
        std::int32_t index;
        bool up;
        std::vector<double> strikes;
        const char* why;
    };
    const Case cases[] = {
        {3, true, {13000, 16000}, "a strangle widens"},
        {3, false, {14000, 15000}, "narrowing a strangle would cross: undone"},
        {2, true, {13000, 15000}, "a straddle widens: call below, put above"},
        {2, false, {14000, 14000}, "a straddle cannot be narrowed"},
        {10, true, {12000, 14000, 16000}, "a butterfly keeps its middle"},
        {10, false, {13000, 14000, 15000}, "narrowing to one strike is undone"},
        {12, true, {12000, 13000, 16000, 17000}, "a condor's inner legs move with its wings"},
        {0, true, {14000}, "a single option never moves"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(buildStrategy(c.index, false));
        // Marks the leg again so that the check below can tell a refresh from a price left over
        // from the build.
        theCombination.setLegPrice(1, -7.0);
        changeWidth(c.up);
        EXPECT_EQ(strikes(), c.strikes) << c.why;
        EXPECT_GT(theCombination.legPrice(1), 0.0) << c.why << ": repriced, also after an undo";
    }
}

TEST_F(BuildersTest, WideningStopsAtTheEndsOfTheGrid) {
    ASSERT_TRUE(buildStrategy(12, false));  // condor 13000 / 14000 / 15000 / 16000
    // Three shifts down move the condor's lowest leg from 13000 to 10000, the bottom of the grid,
    // so its outer leg has no room to widen.
    for (int i = 0; i < 3; ++i) {
        shiftStrikes(false);
    }
    ASSERT_EQ(strikes(), (std::vector<double>{10000, 11000, 12000, 13000}));
    theCombination.setLegPrice(1, -7.0);
    changeWidth(true);
    EXPECT_EQ(strikes(), (std::vector<double>{10000, 11000, 12000, 13000}));
    // Unlike a narrowing that is undone, which still reprices, a widening blocked by the grid
    // leaves even the marked price untouched.
    EXPECT_EQ(theCombination.legPrice(1), -7.0) << "nothing at all happens";
}

TEST_F(BuildersTest, ANarrowingIsUndoneThenTheWideningWorksAgain) {
    ASSERT_TRUE(buildStrategy(3, false));
    // The strangle goes from 14000 / 15000 to 13000 / 16000, then 12000 / 17000, and the first
    // narrowing returns it to 13000 / 16000.
    changeWidth(true);
    changeWidth(true);
    changeWidth(false);
    EXPECT_EQ(strikes(), (std::vector<double>{13000, 16000}));
    changeWidth(false);
    changeWidth(false);
    EXPECT_EQ(strikes(), (std::vector<double>{14000, 15000})) << "the last narrowing was undone";
}

// The spinner steps without their refresh: the result says whether a strike moved, and one refresh
// after a whole run gives the combination that the run of spinner clicks gives, to the bit.
TEST_F(BuildersTest, StepsWithoutRefreshMatchTheSpinnersAfterOneRefresh) {
    struct Step {
        bool widen;
        bool up;
    };
    // The run mixes steps that move and steps that do not. A strangle goes 13000 / 16000, 12000 /
    // 15000, 13000 / 14000, and the second narrowing would cross. Five of the seven shifts then
    // reach 18000 / 19000, two are blocked, and the last widening starts at the top strike.
    std::vector<Step> run;
    for (const Step s :
         {Step{true, true}, Step{false, false}, Step{true, false}, Step{true, false}}) {
        run.push_back(s);
    }
    for (int i = 0; i < 7; ++i) {
        run.push_back({false, true});  // runs into the top of the grid
    }
    run.push_back({true, true});
    struct State {
        std::vector<double> strikes, prices, fairValues, curveY;
        double totals[6];
    };
    // Copies the values out of theCombination, because the second build overwrites it before the
    // two results are compared.
    const auto state = [] {
        State st{test::legStrikes(), {}, {}, {}, {}};
        for (std::int32_t i = 1; i <= theCombination.legCount(); ++i) {
            st.prices.push_back(theCombination.legAt(i)->price);
            st.fairValues.push_back(theCombination.legAt(i)->fairValue);
        }
        for (const PayoffPoint& p : theCombination.curve()) {
            st.curveY.push_back(p.y);
        }
        const Combination& c = theCombination;
        const double totals[6] = {c.totalDelta, c.totalGamma, c.totalTheta,
                                  c.totalVega,  c.totalPrice, c.totalFairValue};
        std::copy(std::begin(totals), std::end(totals), st.totals);
        return st;
    };
    for (std::int32_t index = 0; index < 14; ++index) {
        // Odd indices are sold and even ones bought, so both sides occur without doubling the
        // runs.
        ASSERT_TRUE(buildStrategy(index, index % 2 == 1));
        for (const Step& s : run) {
            s.widen ? changeWidth(s.up) : shiftStrikes(s.up);
        }
        const State clicked = state();

        // Builds again to give the second run the same starting strikes as the first.
        ASSERT_TRUE(buildStrategy(index, index % 2 == 1));
        for (const Step& s : run) {
            const std::vector<double> before = test::legStrikes();
            const bool moved = s.widen ? tryChangeWidth(s.up) : tryShiftStrikes(s.up);
            // The result must agree with the strikes themselves, so a narrowing that is undone has
            // to report false although it was attempted.
            EXPECT_EQ(moved, test::legStrikes() != before) << "strategy " << index;
        }
        // One refresh must be enough: prices, curve and totals may depend on the final strikes
        // only, not on the path to them. The comparisons below are therefore exact, without a
        // tolerance.
        refresh(theCombination);
        const State stepped = state();
        EXPECT_EQ(stepped.strikes, clicked.strikes) << "strategy " << index;
        EXPECT_EQ(stepped.prices, clicked.prices) << "strategy " << index;
        EXPECT_EQ(stepped.fairValues, clicked.fairValues) << "strategy " << index;
        EXPECT_EQ(stepped.curveY, clicked.curveY) << "strategy " << index;
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(stepped.totals[k], clicked.totals[k])
                << "strategy " << index << " total " << k;
        }
    }
}

}  // namespace
}  // namespace velmora
