#include <gtest/gtest.h>

#include "support/default_params.h"

#include "results/fair_value_rows.h"
#include "results/greeks_rows.h"
#include "results/list_fit.h"

namespace velmora {
namespace {

using test::quarterYear;

TEST(FairValueRows, TheWorkedRowAndTheGridOfTheDefaults) {
    const std::vector<FairValueRow> rows = buildFairValueRows(quarterYear(), 10000);
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_EQ(rows.front().strikeText, u"10000");
    EXPECT_EQ(rows.back().strikeText, u"19000");
    EXPECT_EQ(rows[4].strikeText, u"14000");
    EXPECT_EQ(rows[4].callText, u"986.96");
    EXPECT_EQ(rows[4].putText, u"692.16");
    EXPECT_TRUE(buildFairValueRows(quarterYear(0), 10000).empty());
    EXPECT_TRUE(buildFairValueRows(quarterYear(-3), 10000).empty());
}

TEST(FairValueRows, EdgeValuesOfTheCells) {
    CalcParams p = quarterYear();
    p.yearsToExpiry = 1.0;
    // Deep in the money the put comes out a few 1e-8 below zero: shown without a minus sign.
    EXPECT_EQ(fairValueRowAt(p, 2000, 0).putText, u"0.00");

    p.yearsToExpiry = 0.0;  // expiry today: intrinsic values, undiscounted; 0 at the money
    p.price = 14000;
    const FairValueRow atTheMoney = fairValueRowAt(p, 10000, 4);
    EXPECT_EQ(atTheMoney.strikeText, u"14000");
    EXPECT_EQ(atTheMoney.callText, u"0.00");
    EXPECT_EQ(atTheMoney.putText, u"0.00");
    EXPECT_EQ(fairValueRowAt(p, 10000, 0).callText, u"4000.00");
    EXPECT_EQ(fairValueRowAt(p, 10000, 9).putText, u"5000.00");

    // Strikes past the 32-bit range are counted in 64 bits.
    EXPECT_EQ(fairValueRowAt(p, 2147483000, 1).strikeText, u"2147484000");
}

TEST(GreeksRows, TheWorkedRowsForCallsAndPuts) {
    const GreeksRow call = buildGreeksRows(quarterYear(), 10000, true)[4];
    EXPECT_EQ(call.strikeText, u"14000");
    EXPECT_EQ(call.deltaText, u"0.575");
    EXPECT_EQ(call.gammaText, u"0.000179");
    EXPECT_EQ(call.thetaText, u"8.496");
    EXPECT_EQ(call.vegaText, u"27.381");
    EXPECT_EQ(call.rhoText, u"-2.467");
    const GreeksRow put = greeksRowAt(quarterYear(), 10000, 4, false);
    EXPECT_EQ(put.deltaText, u"-0.407");
    EXPECT_EQ(put.gammaText, u"0.000179");
    EXPECT_EQ(put.thetaText, u"4.741");
    EXPECT_EQ(put.vegaText, u"27.381");
    EXPECT_EQ(put.rhoText, u"-1.730");
}

TEST(GreeksRows, ExpiryTodayLeavesTheGreekCellsEmpty) {
    CalcParams p = quarterYear();
    p.yearsToExpiry = 0.0;
    const std::vector<GreeksRow> rows = buildGreeksRows(p, 10000, true);
    ASSERT_EQ(rows.size(), 10U);
    for (const GreeksRow& row : rows) {
        EXPECT_FALSE(row.strikeText.empty());
        EXPECT_TRUE(row.deltaText.empty() && row.gammaText.empty() && row.thetaText.empty() &&
                    row.vegaText.empty() && row.rhoText.empty())
            << "strike " << std::string(row.strikeText.begin(), row.strikeText.end());
    }
}

// sigma = 0 at 90 days: away from the price gamma is its limit 0; at the price it has none and
// its cell stays empty, while delta (D/2), theta and vega keep their finite limits.
TEST(GreeksRows, AtZeroVolatilityOnlyTheGammaAtThePriceIsEmpty) {
    CalcParams p = quarterYear();
    p.price = 14000;
    p.volatility = 0.0;
    const std::vector<GreeksRow> calls = buildGreeksRows(p, 10000, true);
    const std::vector<GreeksRow> puts = buildGreeksRows(p, 10000, false);
    ASSERT_EQ(calls.size(), 10U);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const bool atThePrice = i == 4;
        EXPECT_EQ(calls[i].gammaText, atThePrice ? u"" : u"0.000000") << i;
        EXPECT_EQ(puts[i].gammaText, calls[i].gammaText) << i;
    }
    // D = exp(-0.07 / 4) = 0.98265: delta D/2; vega n(0) sqrt(T) F D / 100 with
    // n(0) = 0.398942; theta D^2 K r / 2 / 252 = 0.96560 * 14000 * 0.07 / 504.
    EXPECT_EQ(calls[4].deltaText, u"0.491");
    EXPECT_EQ(puts[4].deltaText, u"-0.491");
    EXPECT_EQ(calls[4].vegaText, u"27.442");
    EXPECT_EQ(calls[4].thetaText, u"1.878");
    EXPECT_EQ(puts[4].thetaText, u"-1.878");
    EXPECT_EQ(calls[3].deltaText, u"0.983") << "in the money: the discount factor";
}

bool showsNoNumberOrInfinity(const std::u16string& text) {
    return text.find(u"nan") == std::u16string::npos && text.find(u"inf") == std::u16string::npos;
}

// Whatever the parameters page accepts: rates and volatilities of 0, negative, tiny, huge; any
// expiry of the calendar (or today); grids of negative, tiny and huge prices and steps.
TEST(ResultsRows, NoCellShowsNanOrInfinity) {
    const double values[] = {0.0,   -0.0,   0.07,    -0.07,    1e-300, -1e-300,
                             1e300, -1e300, 1.7e308, -1.7e308, 1000.0, -1000.0};
    struct Grid {
        std::int32_t price, step, count;
        std::int64_t first;
    };
    const Grid grids[] = {{14300, 1000, 10, 10000},
                          {1, 1, 1, 1},
                          {2147483647, 1, 3, 2147483646},
                          {-14300, -1000, 10, -10000},
                          {14300, 7, 3, 14294}};
    for (const Grid& grid : grids) {
        for (const double rate : values) {
            for (const double volatility : values) {
                for (const double years : {0.0, 1.0 / 365, 0.25, 455.0 / 365}) {
                    CalcParams p = quarterYear(grid.count);
                    p.price = grid.price;
                    p.strikeStep = grid.step;
                    p.rate = rate;
                    p.volatility = volatility;
                    p.yearsToExpiry = years;
                    const auto at = ::testing::Message() << grid.price << ' ' << rate << ' '
                                                         << volatility << ' ' << years;
                    for (const FairValueRow& row : buildFairValueRows(p, grid.first)) {
                        EXPECT_TRUE(showsNoNumberOrInfinity(row.callText + row.putText)) << at;
                    }
                    for (const bool isCall : {true, false}) {
                        for (const GreeksRow& row : buildGreeksRows(p, grid.first, isCall)) {
                            EXPECT_TRUE(showsNoNumberOrInfinity(row.deltaText + row.gammaText +
                                                                row.thetaText + row.vegaText +
                                                                row.rhoText))
                                << at;
                        }
                    }
                }
            }
        }
    }
}

TEST(ListFit, TheListEndsOneMarginShortOfThePageEdges) {
    // Page client 0..236 wide whose bottom-left corner is at (100, 400) on the screen; the list's
    // client area starts 14 pixels right of the page's left edge, at screen row 150.
    const ListSize size = fitListSize({0, 236, 100, 400, 114, 150});
    EXPECT_EQ(size.width, 236 - 2 * 14);
    EXPECT_EQ(size.height, 400 - 14 - 150);
    EXPECT_EQ(resultsColumnWidth(0, 212, 17), 65);
    EXPECT_EQ(resultsColumnWidth(0, 0, 17), -5) << "truncated toward zero";
}

}  // namespace
}  // namespace velmora
