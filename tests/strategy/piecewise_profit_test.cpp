// The rules at the edges of a piecewise linear profit, on profiles drawn by hand: each row's
// break-evens, extremes and the prices where the profit is positive are read off its corners.
#include "strategy/piecewise_profit.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/payoff_expectations.h"

namespace velmora {
namespace {

using test::at;
using test::everywhere;
using test::from;
using test::kUnlimited;
using test::over;
using test::upTo;

constexpr double kInf = std::numeric_limits<double>::infinity();
// The law of the rows' probabilities: every stretch of the profiles carries some of its mass.
constexpr double kF = 150.0;
constexpr double kV = 0.5;

// P(X > x) for the lognormal price with mean kF and total volatility kV, by the exact normal.
double exactAbove(double x) {
    if (x <= 0.0) {
        return 1.0;
    }
    if (x == kInf) {
        return 0.0;
    }
    const double d2 = (std::log(kF / x) - 0.5 * kV * kV) / kV;
    return 0.5 * std::erfc(-d2 / std::sqrt(2.0));
}

struct Profile {
    const char* why;
    std::vector<ProfitCorner> corners;  // price, profit there, slope above
    test::ExpectedPayoff expected;
    std::vector<std::pair<double, double>> positive;  // where the profit is above 0
};

const std::vector<Profile>& profiles() {
    static const std::vector<Profile> rows = {
        {"a stretch on zero between two rises counts by both its ends",
         {{0, -100, 1}, {100, 0, 0}, {200, 0, 1}},
         {{100, 200}, kUnlimited, at(-100, 0)},
         {{200, kInf}}},
        {"on zero everywhere: no break-even, both extremes the whole line",
         {{0, 0, 0}, {100, 0, 0}},
         {{}, everywhere(0, 0), everywhere(0, 0)},
         {}},
        {"a stretch on zero from the start counts by its upper end alone",
         {{0, 0, 0}, {100, 0, -1}},
         {{100}, upTo(0, 0, 100), kUnlimited},
         {}},
        {"on zero from a range start above 0: the start is no break-even",
         {{60, 0, 0}, {120, 0, 1}},
         {{120}, kUnlimited, upTo(0, 60, 120)},
         {{120, kInf}}},
        {"rising from 0 at the start: the start is no break-even",
         {{0, 0, 1}},
         {{}, kUnlimited, at(0, 0)},
         {{0, kInf}}},
        {"touching zero from below and turning back: once",
         {{0, -100, 1}, {100, 0, -1}},
         {{100}, at(0, 100), kUnlimited},
         {}},
        {"crossing zero at a corner: once",
         {{0, -100, 1}, {100, 0, 1}},
         {{100}, kUnlimited, at(-100, 0)},
         {{100, kInf}}},
        {"rising onto an endless flat last piece",
         {{0, -50, 1}, {100, 50, 0}},
         {{50}, from(50, 100), at(-50, 0)},
         {{50, kInf}}},
        {"falling from the start without bound",
         {{0, 100, -1}},
         {{100}, at(100, 0), kUnlimited},
         {{0, 100}}},
        {"a flat top: the stretch from its lowest price",
         {{0, -100, 2}, {100, 100, 0}, {200, 100, -1}},
         {{50, 300}, over(100, 100, 200), kUnlimited},
         {{50, 300}}},
        {"a flat bottom with a profit on either side",
         {{0, 100, -1}, {200, -100, 0}, {300, -100, 1}},
         {{100, 400}, kUnlimited, over(-100, 200, 300)},
         {{0, 100}, {400, kInf}}},
        {"a flat top whose ends round apart: its lowest price, and the profit there",
         {{0, -0.2, 1}, {0.5, 0.3, 0}, {0.8, 0.30000000000000004, -1}},
         {{0.2, 1.1}, over(0.3, 0.5, 0.8), kUnlimited},
         {{0.2, 1.1}}},
        {"a flat piece that only rounding takes across zero: its middle",
         {{0, -1e-300, 0}, {100, 1e-300, 1}},
         {{50}, kUnlimited, upTo(-1e-300, 0, 100)},
         {{50, kInf}}},
    };
    return rows;
}

TEST(PiecewiseProfit, BreakEvensAndExtremesOfEachProfile) {
    for (const Profile& row : profiles()) {
        const PayoffAnalysis got = analyseLinearProfit(linearPieces(row.corners));
        EXPECT_EQ(got.range, AnalysisRange::wholeLine) << row.why;
        test::expectAnalysis(got, row.expected, row.why);
    }
}

// The law's probability of the prices where the profit is positive, against the exact normal;
// the program's normal is good to 1.5e-7 for each of the four ends at the most.
TEST(PiecewiseProfit, ProbabilityOfProfitOfEachProfile) {
    for (const Profile& row : profiles()) {
        double want = 0.0;
        for (const auto& [lo, hi] : row.positive) {
            want += exactAbove(lo) - exactAbove(hi);
        }
        // The profit at F counts only where there is no volatility.
        const std::optional<double> got =
            positiveProbability(linearPieces(row.corners), kF, kV, 0.0);
        ASSERT_TRUE(got.has_value()) << row.why;
        EXPECT_NEAR(*got, want, 6e-7) << row.why;
    }
}

// No volatility left: the price stays at F, and only the profit there counts, by its sign.
TEST(PiecewiseProfit, WithoutVolatilityTheProfitAtFDecides) {
    const std::vector<ProfitPiece> pieces = linearPieces(profiles().front().corners);
    const std::pair<double, double> cases[] = {{1e-9, 1.0}, {0.0, 0.0}, {-1e-9, 0.0}};
    for (const auto& [profitAtF, want] : cases) {
        EXPECT_EQ(positiveProbability(pieces, kF, 0.0, profitAtF), want) << profitAtF;
    }
}

// Against prices shown from 100 to 200: a place is beyond them only when none of it is shown.
TEST(PiecewiseProfit, AnExtremesPlaceAgainstThePricesShown) {
    const struct {
        ProfitExtreme extreme;
        ExtremePlace place;
        PlaceBeyond beyond;
    } rows[] = {
        {at(5, 99.5), ExtremePlace::at, PlaceBeyond::below},
        {at(5, 100), ExtremePlace::at, PlaceBeyond::none},
        {upTo(5, 0, 99), ExtremePlace::upTo, PlaceBeyond::below},
        {upTo(5, 0, 120), ExtremePlace::upTo, PlaceBeyond::none},
        {over(5, 50, 99), ExtremePlace::between, PlaceBeyond::below},
        {over(5, 150, 250), ExtremePlace::between, PlaceBeyond::none},
        {over(5, 201, 250), ExtremePlace::between, PlaceBeyond::above},
        {from(5, 180), ExtremePlace::from, PlaceBeyond::none},
        {from(5, 200.5), ExtremePlace::from, PlaceBeyond::above},
        {everywhere(5, 0), ExtremePlace::everywhere, PlaceBeyond::none},
        {kUnlimited, ExtremePlace::at, PlaceBeyond::none},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(extremePlace(row.extreme), row.place) << row.extreme.x;
        EXPECT_EQ(placeBeyond(row.extreme, 100.0, 200.0), row.beyond) << row.extreme.x;
    }
}

TEST(PiecewiseProfit, NothingToAnalyseIsEmpty) {
    // The root of so steep a loss and so shallow a rise lies beyond every double.
    const std::vector<ProfitCorner> beyond = {{0, -1e308, 1e-300}};
    EXPECT_TRUE(analyseLinearProfit(linearPieces(beyond)).empty) << "an infinite break-even";
    const PayoffAnalysis none = analyseLinearProfit({});
    EXPECT_TRUE(none.empty) << "no piece";
    EXPECT_TRUE(none.breakEvens.empty());
}

}  // namespace
}  // namespace velmora
