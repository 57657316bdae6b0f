#include "strategy/analysis.h"

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "pricing/black.h"
#include "pricing/normal.h"
#include "strategy/builders.h"
#include "strategy/payoff_curve.h"
#include "support/payoff_expectations.h"
#include "support/strategy_fixture.h"

namespace velmora {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// 90 days from 14 March 2006 to the June 2006 expiry, in years as the legs count them.
constexpr double kT = 90 * 0.0027397260273972603;

using Expected = test::ExpectedPayoff;
using test::at;
using test::everywhere;
using test::expectAnalysis;
using test::from;
using test::kUnlimited;
using test::over;
using test::upTo;

// The same legs sold: every profit negated, so the break-evens stay and the extremes swap.
Expected sold(const Expected& e) {
    const auto negated = [](const ProfitExtreme& x) {
        ProfitExtreme out = x;
        out.profit = -x.profit;
        return out;
    };
    return {e.breakEvens, negated(e.maxLoss), negated(e.maxProfit)};
}

// The bought strategies at the defaults: the strike nearest 14300 is 14000, the bracket 14000 /
// 15000, the step 1000. P is the net premium paid; each line is the payoff at expiry read off
// its legs.
struct StrategyRow {
    std::int32_t index;
    const char* legs;
    std::function<Expected(double P)> bought;
};

const std::vector<StrategyRow>& strategyRows() {
    static const std::vector<StrategyRow> rows = {
        {0, "+C14000: -P up to 14000, then rising",
         [](double P) {
             return Expected{{14000 + P}, kUnlimited, upTo(-P, 0, 14000)};
         }},
        {1, "+P14000: 14000-P at 0, falling to -P at 14000",
         [](double P) {
             return Expected{{14000 - P}, at(14000 - P, 0), from(-P, 14000)};
         }},
        {2, "+C14000 +P14000: V with its foot -P at 14000",
         [](double P) {
             return Expected{{14000 - P, 14000 + P}, kUnlimited, at(-P, 14000)};
         }},
        {3, "+P14000 +C15000: flat -P from 14000 to 15000",
         [](double P) {
             return Expected{{14000 - P, 15000 + P}, kUnlimited, over(-P, 14000, 15000)};
         }},
        {4, "+P14000 +2C15000: rising by 2 above 15000",
         [](double P) {
             return Expected{{14000 - P, 15000 + P / 2}, kUnlimited, over(-P, 14000, 15000)};
         }},
        {5, "+2P14000 +C15000: falling by 2 below 14000",
         [](double P) {
             return Expected{{14000 - P / 2, 15000 + P}, kUnlimited, over(-P, 14000, 15000)};
         }},
        {6, "+C14000 -C15000: -P below 14000, 1000-P above 15000",
         [](double P) {
             return Expected{{14000 + P}, from(1000 - P, 15000), upTo(-P, 0, 14000)};
         }},
        {7, "-P14000 +P15000: 1000-P below 14000, -P above 15000",
         [](double P) {
             return Expected{{15000 - P}, upTo(1000 - P, 0, 14000), from(-P, 15000)};
         }},
        {8, "+C14000 -2C15000: -P, up to 1000-P at 15000, then falling by 1",
         [](double P) {
             // A credit (P < 0) keeps the lower stretch in profit: no lower break-even.
             std::vector<double> be{16000 - P};
             if (P >= 0) {
                 be.insert(be.begin(), 14000 + P);
             }
             return Expected{be, at(1000 - P, 15000), kUnlimited};
         }},
        {9, "-2P14000 +P15000: -13000-P at 0, up to 1000-P at 14000, -P above 15000",
         [](double P) {
             std::vector<double> be{13000 + P};
             if (P >= 0) {
                 be.push_back(15000 - P);
             }
             return Expected{be, at(1000 - P, 14000), at(-13000 - P, 0)};
         }},
        {10, "+C13000 -2C14000 +C15000: tent of 1000-P at 14000 on -P",
         [](double P) {
             return Expected{{13000 + P, 15000 - P}, at(1000 - P, 14000), upTo(-P, 0, 13000)};
         }},
        {11, "+P13000 -2P14000 +P15000: the same tent",
         [](double P) {
             return Expected{{13000 + P, 15000 - P}, at(1000 - P, 14000), upTo(-P, 0, 13000)};
         }},
        {12, "+C13000 -C14000 -C15000 +C16000: flat top 1000-P from 14000 to 15000",
         [](double P) {
             return Expected{
                 {13000 + P, 16000 - P}, over(1000 - P, 14000, 15000), upTo(-P, 0, 13000)};
         }},
        {13, "+P13000 -P14000 -P15000 +P16000: the same table",
         [](double P) {
             return Expected{
                 {13000 + P, 16000 - P}, over(1000 - P, 14000, 15000), upTo(-P, 0, 13000)};
         }},
    };
    return rows;
}

class AnalysisTest : public test::StrategyFixture {
protected:
    // The net premium summed from the legs' own prices.
    static double legsPremium() {
        double sum = 0.0;
        for (std::int32_t i = 1; i <= theCombination.legCount(); ++i) {
            const Leg& leg = *theCombination.legAt(i);
            sum += static_cast<double>(leg.signedQuantity()) * leg.price;
        }
        return sum;
    }
    static double d2(double x, double F, double v) { return (std::log(F / x) - v * v / 2) / v; }
};

TEST_F(AnalysisTest, EveryStrategyAtExpiryBoughtAndSold) {
    for (const StrategyRow& row : strategyRows()) {
        for (const bool isSold : {false, true}) {
            const std::string what = std::string(isSold ? "sold " : "bought ") + row.legs;
            ASSERT_TRUE(buildStrategy(row.index, isSold));
            // The analysis nets the same premium as the curve: the legs' prices, summed.
            ASSERT_EQ(theCombination.totalPrice, legsPremium()) << what;
            const double P = isSold ? -theCombination.totalPrice : theCombination.totalPrice;
            const Expected bought = row.bought(P);
            const PayoffAnalysis got = analyseAtExpiry(theCombination);
            EXPECT_EQ(got.range, AnalysisRange::wholeLine);
            expectAnalysis(got, isSold ? sold(bought) : bought, what);

            // The drawn curve (at expiry after the build) is the same payoff, bit for bit, and
            // never leaves the extremes.
            for (const PayoffPoint& point : theCombination.curve()) {
                EXPECT_EQ(expiryProfitAt(theCombination, point.x), point.y) << what << point.x;
                if (!got.maxProfit.unlimited) {
                    EXPECT_LE(point.y, got.maxProfit.profit) << what << point.x;
                }
                if (!got.maxLoss.unlimited) {
                    EXPECT_GE(point.y, got.maxLoss.profit) << what << point.x;
                }
            }
        }
    }
}

TEST_F(AnalysisTest, TheRatioSpreadsAtTheDefaultsAreCredits) {
    // Which branch of the ratio rows above the defaults exercise.
    ASSERT_TRUE(buildStrategy(8, false));
    EXPECT_LT(theCombination.totalPrice, 0.0);
    EXPECT_EQ(analyseAtExpiry(theCombination).breakEvens.size(), 1U);
    ASSERT_TRUE(buildStrategy(9, false));
    EXPECT_LT(theCombination.totalPrice, 0.0);
    EXPECT_EQ(analyseAtExpiry(theCombination).breakEvens.size(), 1U);
}

TEST_F(AnalysisTest, OnTheExpiryDateStretchesOnZeroGiveTheirEnds) {
    // Today is the expiry: no premium is netted, so the payoff lies on zero where the legs are
    // worth nothing, and each such stretch counts by the ends where the profit leaves it.
    setFixedLocalNow(test::dateTime(2006, 6, 12, 11));
    calcParams().yearsToExpiry = 0.0;
    struct Case {
        std::int32_t index;
        Expected expected;
        const char* why;
    };
    const Case cases[] = {
        {0, {{14000}, kUnlimited, upTo(0, 0, 14000)}, "call: zero from 0 to 14000"},
        {10, {{13000, 15000}, at(1000, 14000), upTo(0, 0, 13000)}, "butterfly: zero outside"},
        {12,
         {{13000, 16000}, over(1000, 14000, 15000), upTo(0, 0, 13000)},
         "condor: zero outside its table"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(buildStrategy(c.index, false));
        ASSERT_EQ(theCombination.totalPrice, 0.0);
        expectAnalysis(analyseAtExpiry(theCombination), c.expected, c.why);
        // The curve is sampled on the strikes, so it finds the same ends.
        const PayoffAnalysis onGrid = analyseCurve(theCombination.curve());
        EXPECT_EQ(onGrid.breakEvens, c.expected.breakEvens) << c.why;
    }
}

TEST_F(AnalysisTest, HandMadeLegs) {
    struct LegCase {
        std::int32_t quantity;
        bool isSold;
        bool isCall;
        double strike;
        double price;
    };
    struct Case {
        std::vector<LegCase> legs;
        Expected expected;
        const char* why;
    };
    const Case cases[] = {
        {{{1, false, true, 0, 100}},
         {{100}, kUnlimited, at(-100, 0)},
         "a call at 0 is the futures price less the premium"},
        {{{1, false, false, -5, 100}},
         {{}, everywhere(-100, 0), everywhere(-100, 0)},
         "a put below 0 is worth nothing anywhere"},
        {{{1, false, true, 14000, 50}, {1, true, true, 14000, 50}},
         {{}, everywhere(0, 0), everywhere(0, 0)},
         "legs that cancel lie on zero everywhere: their strike ends no stretch"},
    };
    for (const Case& c : cases) {
        theCombination.reset();
        for (const LegCase& leg : c.legs) {
            theCombination.addLeg(
                std::make_unique<Leg>(leg.price, 14300.0, leg.quantity, leg.isSold, leg.isCall, 0));
            theCombination.setLegStrike(theCombination.legCount(), leg.strike);
        }
        theCombination.computeTotals();
        expectAnalysis(analyseAtExpiry(theCombination), c.expected, c.why);
    }
}

TEST_F(AnalysisTest, AFlatTopWhoseEndsRoundApartIsReachedAtItsLowestPrice) {
    // A condor on strikes of a tenth: (0.8 - 0.2) - (0.8 - 0.5) rounds above 0.5 - 0.2.
    const double strikes[] = {0.2, 0.5, 0.8, 1.1};
    const bool sold[] = {false, true, true, false};
    for (std::size_t i = 0; i < 4; ++i) {
        theCombination.addLeg(std::make_unique<Leg>(0.0, 14300.0, 1, sold[i], true, 0));
        theCombination.setLegStrike(static_cast<std::int32_t>(i + 1), strikes[i]);
    }
    theCombination.computeTotals();
    ASSERT_GT(expiryProfitAt(theCombination, 0.8), expiryProfitAt(theCombination, 0.5));
    const PayoffAnalysis got = analyseAtExpiry(theCombination);
    EXPECT_EQ(got.maxProfit.x, 0.5);
    EXPECT_EQ(got.maxProfit.profit, expiryProfitAt(theCombination, 0.5));
}

TEST_F(AnalysisTest, CurvePoints) {
    using Points = std::vector<PayoffPoint>;
    struct Case {
        Points points;
        Expected expected;
        const char* why;
    };
    const Case cases[] = {
        {{{100, -2}, {200, 2}}, {{150}, at(2, 200), at(-2, 100)}, "interpolated between"},
        {{{100, -1}, {200, 3}}, {{125}, at(3, 200), at(-1, 100)}, "a quarter of the way"},
        {{{100, -1}, {200, 0}, {300, -1}}, {{200}, at(0, 200), at(-1, 100)}, "touching, once"},
        {{{100, -1}, {200, 0}, {300, 1}}, {{200}, at(1, 300), at(-1, 100)}, "through, once"},
        {{{100, 0}, {200, 0}, {300, 3}, {400, 0}, {500, 0}, {600, -1}},
         {{200, 400, 500}, at(3, 300), at(-1, 600)},
         "zero runs by their ends; the grid's edge ends none"},
        {{{1, 5}, {2, 5}, {3, -5}, {4, -5}},
         {{2.5}, upTo(5, 1, 2), from(-5, 3)},
         "ties: a stretch from the lowest x, to the grid's ends"},
        {{{1, 2}, {2, 3}, {3, 3}, {4, 0}, {5, 3}},
         {{4}, over(3, 2, 3), at(0, 4)},
         "the first stretch"},
        {{{1, 0}, {2, 0}}, {{}, everywhere(0, 1), everywhere(0, 1)}, "all on zero: the whole grid"},
    };
    const Points atOnePrice = {{14280, -3}, {14280, -3}, {14280, -3}};
    EXPECT_TRUE(analyseCurve(atOnePrice).empty) << "a step below 10: every point at one price";
    for (const Case& c : cases) {
        const PayoffAnalysis got = analyseCurve(c.points);
        EXPECT_EQ(got.range, AnalysisRange::gridShown) << c.why;
        expectAnalysis(got, c.expected, c.why);
    }
}

TEST_F(AnalysisTest, TheDateAnalysisReadsTheCurveShown) {
    ASSERT_TRUE(buildStrategy(2, false));                       // a bought straddle
    theCombination.calcDate = test::dateTime(2006, 5, 13, 18);  // 30 days before the expiry
    buildCurve(theCombination);
    const auto& curve = theCombination.curve();
    const PayoffAnalysis got = analyseCurve(curve);
    ASSERT_FALSE(got.empty);
    EXPECT_EQ(got.range, AnalysisRange::gridShown);
    // Convex: the lowest profit near the strike, the highest at an edge of the grid,
    // bounded there although the expiry payoff is unlimited.
    EXPECT_FALSE(got.maxProfit.unlimited);
    EXPECT_TRUE(analyseAtExpiry(theCombination).maxProfit.unlimited);
    EXPECT_TRUE(got.maxProfit.x == curve.front().x || got.maxProfit.x == curve.back().x);
    EXPECT_EQ(got.maxProfit.profit, std::max(curve.front().y, curve.back().y));
    EXPECT_NEAR(got.maxLoss.x, 14000.0, 200.0);  // both legs' strike
    // Each break-even lies between two points of opposite sign, where the straight line between
    // them is within the curve's bend over 100 (gamma x 100^2 / 8, well below 1) of zero.
    ASSERT_EQ(got.breakEvens.size(), 2U);
    for (const double be : got.breakEvens) {
        const double below = std::floor(be / 100.0) * 100.0;
        EXPECT_LT(profitAt(theCombination, below) * profitAt(theCombination, below + 100.0), 0.0);
        EXPECT_NEAR(profitAt(theCombination, be), 0.0, 1.0) << be;
    }
    // Before expiry the straddle's break-evens lie inside those at expiry.
    const PayoffAnalysis expiry = analyseAtExpiry(theCombination);
    EXPECT_GT(got.breakEvens[0], expiry.breakEvens[0]);
    EXPECT_LT(got.breakEvens[1], expiry.breakEvens[1]);
}

TEST_F(AnalysisTest, ProbabilityOfProfitOfSingleOptions) {
    // One option: profit beyond K + premium (call) or below K - premium (put), so the
    // probability is N(d2) at that price, or its complement.
    const double v = 0.3 * std::sqrt(kT);
    struct Case {
        std::int32_t index;
        bool isSold;
        double sign;  // +1 for the strike plus the premium, -1 for minus
        bool above;   // profit above that price
    };
    for (const Case& c : {Case{0, false, 1, true}, Case{0, true, 1, false},
                          Case{1, false, -1, false}, Case{1, true, -1, true}}) {
        ASSERT_TRUE(buildStrategy(c.index, c.isSold));
        const double be = 14000.0 + c.sign * theCombination.legPrice(1);
        const double up = normalCdf(d2(be, 14300.0, v));
        const std::optional<double> pop = probabilityOfProfit(theCombination);
        ASSERT_TRUE(pop.has_value());
        EXPECT_NEAR(*pop, c.above ? up : 1.0 - up, 1e-12) << c.index << c.isSold;
    }
}

TEST_F(AnalysisTest, ProbabilityOfProfitAgainstMonteCarlo) {
    // Futures prices at expiry drawn lognormal with mean 14300 (F_T = F exp(v Z - v^2/2)).
    constexpr int kPaths = 1000000;
    const double v = 0.3 * std::sqrt(kT);
    std::mt19937_64 engine(20060314);
    std::normal_distribution<double> normal;
    std::vector<double> prices(kPaths);
    for (double& x : prices) {
        x = 14300.0 * std::exp(v * normal(engine) - v * v / 2);
    }
    const std::pair<std::int32_t, bool> strategies[] = {
        {2, true},  {3, false}, {5, false},  {7, false},
        {8, false}, {9, true},  {10, false}, {13, true},
    };
    for (const auto& [index, isSold] : strategies) {
        ASSERT_TRUE(buildStrategy(index, isSold));
        int wins = 0;
        for (const double x : prices) {
            double payoff = -theCombination.totalPrice;
            for (std::int32_t i = 1; i <= theCombination.legCount(); ++i) {
                const Leg& leg = *theCombination.legAt(i);
                const double intrinsic =
                    leg.isCall != 0 ? std::max(x - leg.strike, 0.0) : std::max(leg.strike - x, 0.0);
                payoff += leg.signedQuantity() * intrinsic;
            }
            wins += payoff > 0.0 ? 1 : 0;
        }
        const double mc = static_cast<double>(wins) / kPaths;
        const std::optional<double> pop = probabilityOfProfit(theCombination);
        ASSERT_TRUE(pop.has_value());
        // Three standard errors; the normal approximation's 1e-7 is far inside them.
        const double se = std::sqrt(*pop * (1.0 - *pop) / kPaths);
        EXPECT_NEAR(*pop, mc, 3.0 * se) << index << (isSold ? " sold" : " bought");
    }
}

TEST_F(AnalysisTest, ProbabilityWithoutTimeOrVolatilityFollowsTheProfitAtF) {
    // Priced at 30 %, then no volatility: the profit at 14300 is 300 less a premium near 980.
    ASSERT_TRUE(buildStrategy(0, false));
    calcParams().volatility = 0.0;
    EXPECT_EQ(probabilityOfProfit(theCombination), 0.0);
    calcParams().volatility = 0.3;
    ASSERT_TRUE(buildStrategy(0, true));
    calcParams().volatility = 0.0;
    EXPECT_EQ(probabilityOfProfit(theCombination), 1.0);

    calcParams().volatility = 0.3;
    setFixedLocalNow(test::dateTime(2006, 6, 12, 9));  // the expiry: no premium netted
    calcParams().yearsToExpiry = 0.0;
    ASSERT_TRUE(buildStrategy(0, false));
    EXPECT_EQ(probabilityOfProfit(theCombination), 1.0) << "worth 300 at 14300";
    ASSERT_TRUE(buildStrategy(1, false));
    EXPECT_EQ(probabilityOfProfit(theCombination), 0.0) << "worth nothing at 14300";

    calcParams().volatility = -0.3;
    EXPECT_FALSE(probabilityOfProfit(theCombination).has_value()) << "no distribution";
}

TEST_F(AnalysisTest, ImpliedVolatilityOfTheWorkedExample) {
    // The worked prices to two places: a quarter of a year, 30 %.
    const std::optional<double> call = impliedVolatility(14300, 14000, 0.07, 0.25, 986.96, 1);
    const std::optional<double> put = impliedVolatility(14300, 14000, 0.07, 0.25, 692.16, 0);
    ASSERT_TRUE(call.has_value() && put.has_value());
    EXPECT_NEAR(*call, 0.3, 1e-5);  // half a cent over a vega of 27.38 per point
    EXPECT_NEAR(*put, 0.3, 1e-5);
}

TEST_F(AnalysisTest, ImpliedVolatilityRoundTrips) {
    const double F = 14300.0;
    const double r = 0.07;
    int solved = 0;
    for (const double K : {2000.0, 7000.0, 10000.0, 13000.0, 14300.0, 15500.0, 20000.0, 60000.0}) {
        for (const double T : {1.0 / 365, 0.25, 2.0}) {
            for (const double sigma : {0.05, 0.3, 1.0, 2.5}) {
                for (const int isCall : {0, 1}) {
                    const double D = std::exp(-r * T);
                    const double floor = D * std::max(isCall != 0 ? F - K : K - F, 0.0);
                    const double cap = D * (isCall != 0 ? F : K);
                    const double price = blackPrice(F, K, r, T, sigma, isCall);
                    const std::optional<double> iv = impliedVolatility(F, K, r, T, price, isCall);
                    const std::string what = "K " + std::to_string(K) + " T " + std::to_string(T) +
                                             " sigma " + std::to_string(sigma) + " call " +
                                             std::to_string(isCall);
                    if (!(price > floor && price < cap)) {
                        // Deep in or out of the money the model's price sits on its floor.
                        EXPECT_FALSE(iv.has_value()) << what;
                        continue;
                    }
                    ASSERT_TRUE(iv.has_value()) << what;
                    ++solved;
                    // The model's own rounding: N of a negative deviate is 1 - (1 - p), good to
                    // an epsilon, so its prices are only good to about eps * (F + K).
                    const double noise = 8 * std::numeric_limits<double>::epsilon() * (F + K);
                    EXPECT_NEAR(blackPrice(F, K, r, T, *iv, isCall), price, 1e-9 * price + noise)
                        << what;
                    // Where a 1 % change of sigma moves the price by more than 1e-4, sigma
                    // itself comes back.
                    const double v = sigma * std::sqrt(T);
                    const double d1 = std::log(F / K) / v + v / 2;
                    const double vega = D * F * normalPdf(d1) * std::sqrt(T);
                    if (vega * sigma > 1e-2) {
                        EXPECT_NEAR(*iv, sigma, 1e-8 * sigma) << what;
                    }
                }
            }
        }
    }
    EXPECT_GT(solved, 100);
}

TEST_F(AnalysisTest, ImpliedVolatilityNextToTheModelsBounds) {
    // Prices just above the discounted intrinsic value and just below the bound: the answer's
    // model price is within the cut-off's step (2.7e-12 of F and of K) of the target.
    const double F = 14300.0;
    const double r = 0.07;
    for (const double K : {3000.0, 14300.0, 20000.0}) {
        for (const int isCall : {0, 1}) {
            const double T = 0.25;
            const double D = std::exp(-r * T);
            const double floor = D * std::max(isCall != 0 ? F - K : K - F, 0.0);
            const double cap = D * (isCall != 0 ? F : K);
            for (const double gap : {1e-9, 1e-6, 1e-3, 1.0}) {
                for (const double target : {floor + gap, cap - gap}) {
                    const std::optional<double> iv = impliedVolatility(F, K, r, T, target, isCall);
                    ASSERT_TRUE(iv.has_value()) << K << " " << isCall << " " << target;
                    EXPECT_NEAR(blackPrice(F, K, r, T, *iv, isCall), target,
                                6e-12 * (F + K) + 1e-10 * target)
                        << K << " " << isCall << " " << target;
                }
            }
        }
    }
}

// Each price without an answer, and the reason whyNoImpliedVolatility gives for it.
TEST_F(AnalysisTest, ImpliedVolatilityWithoutSolution) {
    const double D = std::exp(-0.07 * 0.25);
    using enum NoVolatility;
    struct Case {
        double F, K, T, price;
        int isCall;
        NoVolatility reason;
        const char* why;
    };
    const Case cases[] = {
        {14300, 14000, 0.25, 200, 1, belowIntrinsicValue, "below the discounted intrinsic value"},
        {14300, 14000, 0.25, 300 * D, 1, belowIntrinsicValue, "at the discounted intrinsic value"},
        {14300, 14000, 0.25, 14300 * D, 1, aboveBound, "at the call's bound"},
        {14300, 14000, 0.25, 14300, 1, aboveBound, "above the call's bound"},
        {14300, 14000, 0.25, 14000 * D + 1, 0, aboveBound, "above the put's bound"},
        {14300, 20000, 0.25, 0, 1, belowIntrinsicValue, "nothing for an option out of the money"},
        {14300, 14000, 0.25, -5, 0, belowIntrinsicValue, "a negative price"},
        {14300, 14000, 0.0, 500, 1, noTimeLeft, "no time left"},
        {14300, 14000, -0.25, 500, 1, noTimeLeft, "a negative time"},
        {0, 14000, 0.25, 500, 1, badInput, "no futures price"},
        {14300, -1, 0.25, 500, 0, badInput, "a negative strike"},
        {14300, 14000, 0.25, kNaN, 1, badInput, "a price that is not a number"},
        {14300, 14000, 0.25, kInf, 1, aboveBound, "an infinite price"},
        {14300, 14000, kInf, 500, 1, badInput, "infinite time"},
        {14300, 14000, 0.25, 1e300, 1, aboveBound, "a huge typed price"},
        {14300, 14000, 1e300, 500, 1, aboveBound, "no discount left: the bounds are 0"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(impliedVolatility(c.F, c.K, 0.07, c.T, c.price, c.isCall).has_value())
            << c.why;
        EXPECT_EQ(whyNoImpliedVolatility(c.F, c.K, 0.07, c.T, c.price, c.isCall), c.reason)
            << c.why;
    }
    EXPECT_FALSE(impliedVolatility(14300, 14000, kNaN, 0.25, 500, 1).has_value()) << "rate NaN";
    EXPECT_EQ(whyNoImpliedVolatility(14300, 14000, kNaN, 0.25, 500, 1), badInput) << "rate NaN";
    // Just inside either end there is an answer, and no reason against one.
    for (const double price : {std::nextafter(300 * D, kInf), 14300 * D * (1 - 1e-9), 986.96}) {
        EXPECT_TRUE(impliedVolatility(14300, 14000, 0.07, 0.25, price, 1).has_value()) << price;
        EXPECT_EQ(whyNoImpliedVolatility(14300, 14000, 0.07, 0.25, price, 1), solved) << price;
    }
    // The limits named: the floor and the bound.
    EXPECT_NEAR(noVolatilityLimit(14300, 14000, 0.07, 0.25, 1, belowIntrinsicValue), 300 * D, 1e-9);
    EXPECT_NEAR(noVolatilityLimit(14300, 14000, 0.07, 0.25, 1, aboveBound), 14300 * D, 1e-9);
    EXPECT_NEAR(noVolatilityLimit(14300, 14000, 0.07, 0.25, 0, aboveBound), 14000 * D, 1e-9);
}

TEST_F(AnalysisTest, ImpliedVolatilityOfEachLeg) {
    ASSERT_TRUE(buildStrategy(12, false));  // four legs priced at 30 %
    for (std::int32_t i = 1; i <= 4; ++i) {
        const std::optional<double> iv = legImpliedVolatility(*theCombination.legAt(i));
        ASSERT_TRUE(iv.has_value()) << i;
        EXPECT_NEAR(*iv, 0.3, 1e-9) << i;
    }
    theCombination.setLegPrice(1, 1e300);
    EXPECT_FALSE(legImpliedVolatility(*theCombination.legAt(1)).has_value());
    setFixedLocalNow(test::dateTime(2006, 6, 12));
    EXPECT_FALSE(legImpliedVolatility(*theCombination.legAt(2)).has_value()) << "expiry day";
}

// The date analysis covers what the curve covers: ten points per strike step, which reach the
// grid's last strike only when the step is a multiple of 10 (the points step by step / 10 in
// whole units).
TEST_F(AnalysisTest, TheDateAnalysisSaysWhatTheCurveCovers) {
    struct Case {
        std::int32_t step;
        bool empty;
        AnalysisRange range;
        double end;
        const char* why;
    };
    const Case cases[] = {
        {1000, false, AnalysisRange::gridShown, 0, "the curve covers the grid"},
        {25, false, AnalysisRange::curveShort, 90 * 2, "points 2 apart: 180 of the grid's 225"},
        {5, true, AnalysisRange::gridShown, 0, "points 0 apart: every one at one price"},
    };
    for (const Case& c : cases) {
        calcParams().strikeStep = c.step;
        ASSERT_TRUE(buildStrategy(0, false));
        ASSERT_EQ(theCombination.curve().front().x, static_cast<double>(lowestStrike())) << c.why;
        const StrategyAnalysis a = analyseStrategy(theCombination);
        EXPECT_EQ(a.atDate.empty, c.empty) << c.why;
        EXPECT_FALSE(a.atExpiry.empty) << c.why << ": the legs' payoff is there";
        if (!c.empty) {
            EXPECT_EQ(a.atDate.range, c.range) << c.why;
        }
        if (c.range == AnalysisRange::curveShort) {
            EXPECT_EQ(a.atDate.rangeEnd, static_cast<double>(lowestStrike()) + c.end) << c.why;
            EXPECT_EQ(a.atDate.rangeEnd, theCombination.curve().back().x) << c.why;
            EXPECT_LT(a.atDate.rangeEnd, static_cast<double>(highestStrike())) << c.why;
        }
    }
}

TEST_F(AnalysisTest, ANegativeVolatilityIsNotAnalysed) {
    ASSERT_TRUE(buildStrategy(3, false));  // a strangle, priced at -30 %
    calcParams().volatility = -0.3;
    theCombination.reprice();
    buildCurve(theCombination);
    EXPECT_FALSE(isAnalysable(calcParams()));
    const StrategyAnalysis a = analyseStrategy(theCombination);
    EXPECT_TRUE(a.atExpiry.empty);
    EXPECT_TRUE(a.atDate.empty);
    EXPECT_FALSE(a.probabilityOfProfit.has_value());
    for (const double volatility : {0.0, 0.3}) {
        calcParams().volatility = volatility;
        EXPECT_TRUE(isAnalysable(calcParams())) << volatility;
    }
    calcParams().volatility = kNaN;
    EXPECT_FALSE(isAnalysable(calcParams()));
}

TEST_F(AnalysisTest, DegenerateCombinationsGiveEmptyAnalyses) {
    const auto expectEmpty = [](const PayoffAnalysis& a, const char* why) {
        EXPECT_TRUE(a.empty) << why;
        EXPECT_TRUE(a.breakEvens.empty()) << why;
        EXPECT_EQ(a.maxProfit.profit, 0.0) << why;
        EXPECT_EQ(a.maxLoss.profit, 0.0) << why;
    };
    StrategyAnalysis a = analyseStrategy(theCombination);
    expectEmpty(a.atExpiry, "no legs");
    expectEmpty(a.atDate, "no legs, no points");
    EXPECT_FALSE(a.probabilityOfProfit.has_value());

    for (const std::int32_t count : {1, 0}) {
        calcParams().strikeCount = count;
        ASSERT_TRUE(buildStrategy(0, false));
        a = analyseStrategy(theCombination);
        expectEmpty(a.atDate, count == 1 ? "one point" : "no strikes, no curve");
        expectEmpty(a.atExpiry, "nothing drawn, nothing analysed");
        EXPECT_FALSE(a.probabilityOfProfit.has_value()) << count;
        EXPECT_FALSE(analyseAtExpiry(theCombination).empty) << "the legs alone still have a payoff";
    }

    // Typed prices: a huge one still gives numbers, two of them overflow the net premium.
    calcParams().strikeCount = 10;
    ASSERT_TRUE(buildStrategy(2, false));
    theCombination.setLegPrice(1, 1e300);
    theCombination.computeTotals();
    buildCurve(theCombination);
    a = analyseStrategy(theCombination);
    ASSERT_FALSE(a.atExpiry.empty);
    EXPECT_TRUE(std::isfinite(a.atExpiry.breakEvens.back()));
    EXPECT_TRUE(a.probabilityOfProfit.has_value());
    theCombination.setLegPrice(1, 1.7e308);
    theCombination.setLegPrice(2, 1.7e308);
    theCombination.computeTotals();
    buildCurve(theCombination);
    ASSERT_EQ(theCombination.totalPrice, kInf);
    a = analyseStrategy(theCombination);
    expectEmpty(a.atExpiry, "an infinite premium");
    expectEmpty(a.atDate, "an infinite curve");
    EXPECT_FALSE(a.probabilityOfProfit.has_value());

    ASSERT_TRUE(buildStrategy(2, false));
    theCombination.setLegStrike(1, kNaN);
    expectEmpty(analyseAtExpiry(theCombination), "a strike that is not a number");
    expectEmpty(analyseCurve(std::vector<PayoffPoint>{{1, 0}, {2, kNaN}}), "a NaN point");
}

}  // namespace
}  // namespace velmora
