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
