#include "position/position_analysis.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "position/payoff_profile.h"
#include "pricing/day_count.h"
#include "strategy/analysis_text.h"
#include "support/position_builders.h"

namespace velmora {
namespace {

using test::call;
using test::expiryDate;
using test::future;
using test::put;

const SYSTEMTIME kMidApril = test::dateTime(2006, 4, 20, 12);

struct Book {
    const char* name;
    Position position;
    SYSTEMTIME date;
};

Position withBackPrices(Position p, double sep, double dec) {
    p.market.expiries[1].futuresPrice = sep;
    p.market.expiries[2].futuresPrice = dec;
    p.market.expiries[1].volatility = 0.26;
    return p;
}

// Positions whose profit has the shapes that matter: alive legs on a later expiry (calendars,
// diagonals), a futures hedge, a ratio with unlimited loss, the spread rule cutting the range.
std::vector<Book> books() {
    Position spreadRule = withBackPrices(
        test::positionOf({put(0, 14000, 1, 350.0), put(1, 12500, -2, 300.0), future(1, 1)}),
        14600.0, 14000.0);
    spreadRule.market.expiries[1].futuresPrice = 12000.0;
    spreadRule.curveRule = CurveRule::spread;
    return {
        {"call calendar",
         withBackPrices(test::positionOf({call(0, 14000, -1), call(1, 14000, 1)}), 14600.0,
                        14000.0),
         expiryDate(0)},
        {"put calendar",
         withBackPrices(test::positionOf({put(0, 14000, -1), put(1, 14000, 1)}), 14600.0, 14000.0),
         expiryDate(0)},
        {"diagonal",
         withBackPrices(test::positionOf({call(0, 15000, -2), call(2, 14000, 1)}), 14600.0,
                        14900.0),
         expiryDate(0)},
        {"hedged short straddle before expiry",
         test::positionOf({call(0, 14000, -1), put(0, 14000, -1), future(0, 1, 14400.0)}),
         kMidApril},
        {"hedged short straddle at expiry",
         test::positionOf({call(0, 14000, -1), put(0, 14000, -1), future(0, 1, 14400.0)}),
         expiryDate(0)},
        {"ratio call spread", test::positionOf({call(0, 14000, 1), call(0, 15000, -2)}), kMidApril},
        {"calendar on four legs",
         withBackPrices(test::positionOf({call(0, 14000, -1), call(1, 14000, 1), put(0, 13000, -1),
                                          put(1, 13000, 1)}),
                        14600.0, 14000.0),
         expiryDate(0)},
        {"spread rule", spreadRule, expiryDate(0)},
    };
}

// Against the profit on a dense grid: every change of sign between two neighbouring points holds
// a break-even, and no break-even lies where the grid sees none; the extremes are at least the
// grid's and are the profit at their price; an unlimited one is borne out far away.
TEST(PositionAnalysis, AgreesWithADenseGrid) {
    for (const Book& book : books()) {
        SCOPED_TRACE(book.name);
        const PositionEngine engine = test::engineOf(book.position);
        const DateTerms terms = *engine.termsAt(book.date);
        const PositionAnalysis a = *analysePosition(engine, book.date);
        ASSERT_FALSE(a.payoff.empty);
        const double top = 4.0 * engine.frontPrice();
        const std::size_t n = 200000;
        std::vector<double> xs;
        std::vector<double> ys;
        for (std::size_t i = 0; i <= n; ++i) {
            xs.push_back(a.rangeStart +
                         (top - a.rangeStart) * static_cast<double>(i) / static_cast<double>(n));
            ys.push_back(engine.profitPoints(terms, xs.back()));
        }
        // Break-evens are refined to 1e-9 of the front price; the profit moves by at most the
        // legs' quantities per point of price.
        double quantities = 0.0;
        for (const PositionLeg& leg : book.position.legs) {
            quantities += std::abs(leg.quantity) * 1.1;
        }
        std::vector<double> found;
        for (const double x : a.payoff.breakEvens) {
            if (x <= top) {
                found.push_back(x);
                EXPECT_NEAR(engine.profitPoints(terms, x), 0.0,
                            1e-9 * engine.frontPrice() * quantities)
                    << x;
            }
        }
        std::size_t crossings = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if ((ys[i] < 0) != (ys[i + 1] < 0)) {
                ++crossings;
                EXPECT_TRUE(std::any_of(
                    found.begin(), found.end(),
                    [&](double x) { return x >= xs[i] - 1e-5 && x <= xs[i + 1] + 1e-5; }))
                    << "no break-even between " << xs[i] << " and " << xs[i + 1];
            }
        }
        EXPECT_EQ(found.size(), crossings);

        const double gridMax = *std::max_element(ys.begin(), ys.end());
        const double gridMin = *std::min_element(ys.begin(), ys.end());
        const double far = engine.profitPoints(terms, 1000.0 * engine.frontPrice());
        if (a.payoff.maxProfit.unlimited) {
            EXPECT_GT(far, gridMax);
        } else {
            // Within the rounding that the analysis takes as equal.
            EXPECT_GE(a.payoff.maxProfit.profit, gridMax - profitTolerance(engine));
            EXPECT_EQ(engine.profitPoints(terms, a.payoff.maxProfit.x), a.payoff.maxProfit.profit);
        }
        if (a.payoff.maxLoss.unlimited) {
            EXPECT_LT(far, gridMin);
        } else {
            EXPECT_LE(a.payoff.maxLoss.profit, gridMin + profitTolerance(engine));
            EXPECT_EQ(engine.profitPoints(terms, a.payoff.maxLoss.x), a.payoff.maxLoss.profit);
        }
    }
}

// The front price at d drawn a million times from its law (fixed seed): the fraction of
// profitable paths and the mean profit agree with the analysis within three standard errors.
TEST(PositionAnalysis, ProbabilityAndExpectedProfitAgreeWithMonteCarlo) {
    for (const Book& book : books()) {
        SCOPED_TRACE(book.name);
        const PositionEngine engine = test::engineOf(book.position);
        const PositionAnalysis a = *analysePosition(engine, book.date);
        ASSERT_TRUE(a.probabilityOfProfit);
        const DateTerms terms = *engine.termsAt(book.date);
        const double F = engine.frontPrice();
        const double v =
            engine.frontVolatility() *
            std::sqrt(static_cast<double>(daysBetween(engine.now(), book.date)) * kYearsPerDay);
        std::mt19937_64 random(20060314);
        std::normal_distribution<double> normal;
        const int paths = 1000000;
        double wins = 0.0;
        double below = 0.0;
        double sum = 0.0;
        double squares = 0.0;
        for (int i = 0; i < paths; ++i) {
            const double x = F * std::exp(-0.5 * v * v + v * normal(random));
            const double y = engine.profitPoints(terms, x);
            if (std::isnan(y)) {
                below += 1.0;  // outside the range
                continue;
            }
            wins += y > 0.0 ? 1.0 : 0.0;
            sum += y;
            squares += y * y;
        }
        const auto threeErrors = [&](double p) { return 3.0 * std::sqrt(p * (1 - p) / paths); };
        const double p = wins / paths;
        EXPECT_NEAR(*a.probabilityOfProfit, p, threeErrors(p) + 1e-6);
        EXPECT_NEAR(a.probabilityBelowRange, below / paths, threeErrors(below / paths) + 1e-6);
        ASSERT_EQ(a.expectedProfit.has_value(), a.probabilityBelowRange < 1e-9);
        if (a.expectedProfit) {
            const double mean = sum / paths;
            const double sd = std::sqrt(squares / paths - mean * mean);
            EXPECT_NEAR(*a.expectedProfit, mean, 3.0 * sd / std::sqrt(double{paths}));
        }
    }
}

double exactCdf(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

// One bought call: at its expiry the profit is positive above K + c, with probability N(d2) there,
// and its mean is the undiscounted Black value less c; before its expiry the mean of its Black
// value is the Black value over the whole time, discounted over the time left.
TEST(PositionAnalysis, OneOptionByClosedForms) {
    const double F = 14300.0;
    const double K = 14500.0;
    const double c = 650.0;
    const double sigma = 0.3;
    const auto undiscounted = [&](double strike, double v) {
        const double d1 = (std::log(F / strike) + 0.5 * v * v) / v;
        return F * exactCdf(d1) - strike * exactCdf(d1 - v);
    };
    const PositionEngine engine = test::engineOf(test::positionOf({call(0, K, 1, c)}));

    const PositionAnalysis atExpiry = analysePosition(engine);
    EXPECT_TRUE(atExpiry.exact);
    const double v = sigma * std::sqrt(90 * kYearsPerDay);
    const double d2 = (std::log(F / (K + c)) - 0.5 * v * v) / v;
    EXPECT_NEAR(*atExpiry.probabilityOfProfit, exactCdf(d2), 2e-7);
    EXPECT_NEAR(*atExpiry.expectedProfit, undiscounted(K, v) - c, 1e-8 * F);
    EXPECT_EQ(atExpiry.payoff.breakEvens, std::vector<double>{K + c});

    const PositionAnalysis before = *analysePosition(engine, kMidApril);  // 37 days in, 53 left
    EXPECT_FALSE(before.exact);
    const double D = std::exp(-0.07 * 53 * kYearsPerDay);
    // The model's normal approximation is good to some 1.5e-7 of F and K.
    EXPECT_NEAR(*before.expectedProfit, D * undiscounted(K, v) - c, 1e-6 * (F + K));
}

// Where the maximum profit or loss holds over a stretch of prices, the law's probability of
// that stretch; none where it is reached at one price or is unlimited.
TEST(PositionAnalysis, ProbabilitiesOfTheExtremes) {
    const double F = 14300.0;
    const double v = 0.3 * std::sqrt(90 * kYearsPerDay);
    const auto above = [&](double x) { return exactCdf((std::log(F / x) - 0.5 * v * v) / v); };
    const PositionAnalysis spread = analysePosition(
        test::engineOf(test::positionOf({call(0, 14000, 1, 700.0), call(0, 15000, -1, 300.0)})));
    EXPECT_NEAR(*spread.maxProfitProbability, above(15000.0), 2e-7);
    EXPECT_NEAR(*spread.maxLossProbability, 1.0 - above(14000.0), 2e-7);
    EXPECT_EQ(spread.payoff.maxProfit.profit, 600.0);
    EXPECT_EQ(spread.payoff.maxProfit.x, 15000.0);

    const PositionAnalysis straddle = analysePosition(
        test::engineOf(test::positionOf({call(0, 14000, 1, 700.0), put(0, 14000, 1, 400.0)})));
    EXPECT_TRUE(straddle.payoff.maxProfit.unlimited);
    EXPECT_FALSE(straddle.maxProfitProbability);
    EXPECT_FALSE(straddle.maxLossProbability);  // at 14000 only
    EXPECT_EQ(straddle.payoff.maxLoss.x, 14000.0);
}

// A profit that holds its extreme over a stretch of prices, but for the model's rounding (a
// bought call's loss dips 5e-7 below its premium at 9413; an iron condor's two wings reach
// the same loss, the lower one from the range start), is named at the lowest price of the
// stretch: from the range start ("при ≤ …"), or without end ("при ≥ …") where it is approached
// as the price grows, never at the grid's last point.
TEST(PositionAnalysis, AnExtremeHeldOverAStretchIsNamedWhereTheStretchBegins) {
    const double D = std::exp(-0.07 * 53 * kYearsPerDay);  // mid-April to the June expiry
    const Position condor = test::positionOf({put(0, 12000, 1, 60.0), put(0, 13000, -1, 200.0),
                                              call(0, 15500, -1, 230.0), call(0, 16500, 1, 80.0)});
    const Position bullSpread =
        test::positionOf({call(0, 14000, 1, 700.0), call(0, 15000, -1, 300.0)});
    struct Case {
        const char* name;
        Position position;
        double sign;     // +1 the maximum profit, -1 the maximum loss
        double limit;    // the profit the stretch holds, by hand
        bool fromStart;  // else without end
    };
    const Case cases[] = {
        {"a bought call's loss", test::positionOf({call(0, 14000, 1, 786.0)}), -1.0, -786.0, true},
        {"an iron condor's loss, both wings", condor, -1.0, -1000.0 * D + 290.0, true},
        {"a call spread's loss", bullSpread, -1.0, -400.0, true},
        {"a call spread's profit", bullSpread, 1.0, 1000.0 * D - 400.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PositionEngine engine = test::engineOf(c.position);
        const PositionAnalysis a = *analysePosition(engine, kMidApril);
        ASSERT_FALSE(a.exact);
        const ProfitExtreme& e = c.sign > 0.0 ? a.payoff.maxProfit : a.payoff.maxLoss;
        const std::optional<double>& probability =
            c.sign > 0.0 ? a.maxProfitProbability : a.maxLossProbability;
        ASSERT_FALSE(e.unlimited);
        EXPECT_NEAR(e.profit, c.limit, profitTolerance(engine));
        EXPECT_EQ(e.fromStart, c.fromStart);
        EXPECT_EQ(e.endless, !c.fromStart);
        const DateTerms terms = *engine.termsAt(kMidApril);
        if (c.fromStart) {
            EXPECT_EQ(e.x, 0.0);
            EXPECT_GT(e.xEnd, 5000.0);
            EXPECT_LT(e.xEnd, 14000.0);
            EXPECT_EQ(placeText(e), u"при ≤ " + wholeText(e.xEnd));
        } else {
            EXPECT_GT(e.x, 15000.0);
            EXPECT_LT(e.x, 100000.0);
            EXPECT_EQ(placeText(e), u"при ≥ " + wholeText(e.x));
        }
        EXPECT_EQ(engine.profitPoints(terms, e.x), e.profit) << "the price and the profit agree";
        ASSERT_TRUE(probability) << "a stretch";
    }
}

// A straddle at 14100 three days before its expiry: its least value lies where d1 = 0, at
// K e^(-v^2/2) = 14094.8, 0.028 below its value at the strike. The grid holds the strike and a
// zone's centre one unit in the last place away, which must not stop the refinement; a loss at
// one price has no probability of its own.
TEST(PositionAnalysis, AnExtremeBetweenTwoGridPointsIsRefined) {
    Position p = test::positionOf({call(0, 14100, 1, 1000.0), put(0, 14100, 1, 1000.0)});
    p.market.expiries[0].futuresPrice = 14100.0;
    const PositionEngine engine = test::engineOf(p);
    const SYSTEMTIME date = test::dateTime(2006, 6, 9);
    const PositionAnalysis a = *analysePosition(engine, date);
    const double v = 0.3 * std::sqrt(3 * kYearsPerDay);
    EXPECT_NEAR(a.payoff.maxLoss.x, 14100.0 * std::exp(-0.5 * v * v), 0.05);
    const DateTerms terms = *engine.termsAt(date);
    EXPECT_LT(a.payoff.maxLoss.profit, engine.profitPoints(terms, 14100.0) - 0.02);
    EXPECT_EQ(engine.profitPoints(terms, a.payoff.maxLoss.x), a.payoff.maxLoss.profit);
    EXPECT_EQ(placeText(a.payoff.maxLoss), u"при 14095");
    EXPECT_FALSE(a.maxLossProbability);
}

// At its last expiry a short strangle across two expiries keeps its premium between its
// strikes; the profits at the corners of that flat stretch differ in their last bits
// (909.99999999999818 at the put's, 910 at the call's), and it is named from its start.
TEST(PositionAnalysis, AnExactExtremeIsNamedAtTheStartOfItsFlatStretch) {
    Position p = test::positionOf({put(1, 12000, -1, 385.0), call(0, 16000, -1, 525.0)});
    p.market.expiries[1].futuresPrice = 15131.0;
    const PositionEngine engine = test::engineOf(p);
    const PositionAnalysis a = *analysePosition(engine, test::expiryDate(1));
    ASSERT_TRUE(a.exact);
    EXPECT_NEAR(a.payoff.maxProfit.profit, 910.0, 1e-9);
    EXPECT_EQ(a.payoff.maxProfit.x, engine.frontPriceFor(1, 12000.0));
    EXPECT_EQ(a.payoff.maxProfit.xEnd, 16000.0);
    EXPECT_EQ(placeText(a.payoff.maxProfit), u"при 11341–16000");
}

// A call spread bought for its width can only lose or break even: the stretch above its upper
// strike where the profit is exactly 0 is not a profit.
TEST(PositionAnalysis, AProfitOfZeroIsNoProfit) {
    const PositionEngine engine =
        test::engineOf(test::positionOf({call(0, 14000, 1, 1100.0), call(0, 15000, -1, 100.0)}));
    const PositionAnalysis a = analysePosition(engine);
    ASSERT_TRUE(a.exact);
    EXPECT_EQ(a.payoff.maxProfit.profit, 0.0);
    EXPECT_EQ(*a.probabilityOfProfit, 0.0);
}

// A short future sold at 15500 against a bought 14000 call: beyond every price the grid holds
// the call is worth its discounted intrinsic value, so the profit falls by 1 - D per point and
// crosses zero where (1 - D) x = 15500 - 14000 D - 600, far beyond the grid; the loss is
// unlimited.
TEST(PositionAnalysis, BeyondTheGridAliveCallsGrowWithTheirDiscountedPrice) {
    const PositionEngine engine =
        test::engineOf(test::positionOf({future(0, -1, 15500.0), call(0, 14000, 1, 600.0)}));
    const PositionAnalysis a = *analysePosition(engine, kMidApril);
    const double D = std::exp(-0.07 * 53 * kYearsPerDay);
    const double far = (15500.0 - 14000.0 * D - 600.0) / (1.0 - D);
    ASSERT_FALSE(a.payoff.breakEvens.empty());
    EXPECT_NEAR(a.payoff.breakEvens.back(), far, 1e-6 * far);
    EXPECT_TRUE(a.payoff.maxLoss.unlimited);
}

// Profits are money: the multiplier scales them and leaves the prices.
TEST(PositionAnalysis, TheMultiplierScalesTheProfits) {
    Position p = test::positionOf({call(0, 14000, 1, 700.0), call(0, 15000, -1, 300.0)});
    const PositionAnalysis one = analysePosition(test::engineOf(p));
    p.market.multiplier = 50.0;
    const PositionAnalysis fifty = analysePosition(test::engineOf(p));
    EXPECT_EQ(fifty.payoff.breakEvens, one.payoff.breakEvens);
    EXPECT_EQ(fifty.payoff.maxProfit.profit, 50.0 * one.payoff.maxProfit.profit);
    EXPECT_EQ(fifty.payoff.maxLoss.x, one.payoff.maxLoss.x);
    EXPECT_DOUBLE_EQ(*fifty.expectedProfit, 50.0 * *one.expectedProfit);
    EXPECT_EQ(fifty.probabilityOfProfit, one.probabilityOfProfit);
}

// Under the spread rule the law's prices below the range are not analysed: the analysis says how
// likely they are, and gives no expected profit unless that is negligible (below 1e-9): not
// with 1e-4 of the law below the range either.
TEST(PositionAnalysis, TheSpreadRuleSaysWhatIsOutsideTheRange) {
    struct Case {
        double backPrice;  // the September futures: the range starts at 14300 less it
        double least;      // the law's probability below the range is at least this
        double most;       // and at most this
    };
    for (const Case& c : {Case{2000.0, 0.1, 1.0}, Case{6200.0, 1e-5, 1e-3}}) {
        SCOPED_TRACE(c.backPrice);
        Position p = test::positionOf({call(0, 14000, 1, 700.0), put(1, 3000, 1, 10.0)});
        p.market.expiries[1].futuresPrice = c.backPrice;
        p.curveRule = CurveRule::spread;
        const PositionAnalysis a = analysePosition(test::engineOf(p));
        EXPECT_EQ(a.rangeStart, 14300.0 - c.backPrice);
        EXPECT_GE(a.probabilityBelowRange, c.least);
        EXPECT_LE(a.probabilityBelowRange, c.most);
        EXPECT_FALSE(a.expectedProfit);
        ASSERT_TRUE(a.probabilityOfProfit);
        EXPECT_TRUE(std::all_of(a.payoff.breakEvens.begin(), a.payoff.breakEvens.end(),
                                [&](double x) { return x >= a.rangeStart; }));
    }
}

}  // namespace
}  // namespace velmora
