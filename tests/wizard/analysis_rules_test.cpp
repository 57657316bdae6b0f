// The texts and readings of the strategy analysis on the wizard's pages, without widgets.
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/payoff_chart.h"
#include "inputs/settings_store.h"
#include "platform/text.h"
#include "pricing/day_count.h"
#include "strategy/analysis.h"
#include "strategy/analysis_text.h"
#include "strategy/builders.h"
#include "strategy/payoff_curve.h"
#include "support/recording_canvas.h"
#include "support/settings_sandbox.h"
#include "support/strategy_fixture.h"
#include "wizard/chart_page.h"
#include "wizard/leg_editor.h"
#include "wizard/summary.h"

namespace velmora {
namespace {

using test::dateTime;

std::u16string lines(std::initializer_list<std::u16string_view> parts) {
    std::u16string text;
    for (const std::u16string_view part : parts) {
        text += (text.empty() ? u"" : u"\r\n") + std::u16string(part);
    }
    return text;
}

PayoffAnalysis payoff(std::vector<double> breakEvens, ProfitExtreme high, ProfitExtreme low) {
    PayoffAnalysis a;
    a.empty = false;
    a.breakEvens = std::move(breakEvens);
    a.maxProfit = high;
    a.maxLoss = low;
    return a;
}

TEST(SummaryTextTest, EachPartOfAnAnalysisInItsLine) {
    const Combination noLegs;
    struct Row {
        const char* reason;
        StrategyAnalysis analysis;
        std::u16string text;
    };
    StrategyAnalysis spread;
    spread.atDate = payoff({13062.6, 14937.4}, {1578.4, 14000, false}, {-936.6, 10000, false});
    spread.atExpiry = payoff({14422}, {578, 15000, false}, {-422, 0, false});
    spread.probabilityOfProfit = 0.41349;
    StrategyAnalysis unlimited;
    unlimited.atDate = payoff({}, {-0.4, 19000, false}, {-2000, 10000, false});
    unlimited.atExpiry = payoff({1, 2, 3, 4, 5, 6}, {0, 0, true}, {0, 0, true});
    unlimited.probabilityOfProfit = 1.0;
    const Row rows[] = {
        {"nothing to analyse: no numbers at all", StrategyAnalysis{},
         lines({u"Дата расчета (по сетке):", u"нет данных", u"Дата истечения:", u"нет данных",
                u"Вероятность прибыли: нет данных"})},
        {"a spread: prices and profits without decimals, the percentage with one", spread,
         lines({u"Дата расчета (по сетке):", u"Безубыточность: 13063 / 14937",
                u"Макс. прибыль: 1578 при 14000", u"Макс. убыток: -937 при 10000",
                u"Дата истечения:", u"Безубыточность: 14422", u"Макс. прибыль: 578 при 15000",
                u"Макс. убыток: -422 при 0", u"Вероятность прибыли: 41.3%"})},
        {"no break-even, unlimited both ways, more break-evens than a line lists", unlimited,
         lines({u"Дата расчета (по сетке):", u"Безубыточность: нет", u"Макс. прибыль: -0 при 19000",
                u"Макс. убыток: -2000 при 10000", u"Дата истечения:",
                u"Безубыточность: 1 / 2 / 3 / 4 и ещё 2", u"Макс. прибыль: неогр.",
                u"Макс. убыток: неогр.", u"Вероятность прибыли: 100.0%"})},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(summaryText(row.analysis, noLegs), row.text) << row.reason;
    }
}

ProfitExtreme stretch(double profit, double x, double xEnd, bool endless = false) {
    ProfitExtreme extreme{profit, x, false};
    extreme.xEnd = xEnd;
    extreme.endless = endless;
    return extreme;
}

TEST(AnalysisTextTest, StretchesHeadingsAndNearCertainty) {
    struct Row {
        ProfitExtreme extreme;
        std::u16string line;
    };
    const Row rows[] = {
        {{-422, 0, false}, u"Макс. прибыль: -422 при 0"},
        {stretch(-937, 0, 14000), u"Макс. прибыль: -937 при цене ≤ 14000"},
        {stretch(641, 14000, 0, true), u"Макс. прибыль: 641 при цене от 14000"},
        {stretch(578, 14000, 15000), u"Макс. прибыль: 578 при цене от 14000 до 15000"},
        {stretch(0, 0, 14000, true), u"Макс. прибыль: 0 при любой цене"},
        {stretch(5, 14000, 14000), u"Макс. прибыль: 5 при 14000"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(payoffLines(payoff({}, row.extreme, row.extreme))[1], row.line);
    }

    PayoffAnalysis shortCurve = payoff({}, {1, 1300, false}, {0, 1300, false});
    EXPECT_EQ(atDateHeading(shortCurve), u"Дата расчета (по сетке):");
    shortCurve.range = AnalysisRange::curveShort;
    shortCurve.rangeEnd = 1505;
    EXPECT_EQ(atDateHeading(shortCurve), u"Дата расчета (по кривой до 1505):");

    const std::pair<double, std::u16string_view> probabilities[] = {
        {1.0, u"100.0%"},    {0.9996, u"> 99.9%"}, {0.99949, u"99.9%"}, {0.0, u"0.0%"},
        {0.0004, u"< 0.1%"}, {1e-300, u"< 0.1%"},  {0.000501, u"0.1%"}, {0.5, u"50.0%"},
    };
    for (const auto& [probability, text] : probabilities) {
        EXPECT_EQ(probabilityLine(probability), u"Вероятность прибыли: " + std::u16string(text))
            << probability;
    }
}

class AnalysisRulesTest : public test::StrategyFixture {};

// A sold straddle at 14000: the loss is unlimited at expiry; a leg priced below what any
// volatility gives has no implied volatility.
TEST_F(AnalysisRulesTest, TheSummaryOfAStrategyListsEachLegsVolatility) {
    ASSERT_TRUE(buildStrategy(2, true));
    theCombination.calcDate = dateTime(2006, 5, 13);
    buildCurve(theCombination);
    const StrategyAnalysis a = analyseStrategy(theCombination);
    ASSERT_TRUE(a.atExpiry.maxLoss.unlimited);
    const std::u16string head = summaryText(a, Combination{});
    EXPECT_EQ(summaryText(theCombination),
              head + u"\r\nIV -1C 14000: 30.0%\r\nIV -1P 14000: 30.0%");
    EXPECT_NE(head.find(u"\r\nМакс. убыток: неогр.\r\nВероятность прибыли: "),
              std::u16string::npos);

    theCombination.setLegPrice(2, 0.0);
    EXPECT_EQ(summaryText(theCombination).substr(head.size()),
              u"\r\nIV -1C 14000: 30.0%\r\nIV -1P 14000: нет решения");
}

TEST_F(AnalysisRulesTest, APriceFieldsTipIsTheVolatilityOfItsTextForItsLeg) {
    ASSERT_TRUE(buildStrategy(6, false));  // +1C 14000, -1C 15000
    const double years = 90 * kYearsPerDay;
    const auto tip = [&](double price) {
        return volatilityTip(impliedVolatility(14300, 14000, 0.07, years, price, 1));
    };
    ASSERT_EQ(tip(900).substr(0, 3), u"IV ");
    struct Row {
        const char* reason;
        int row;
        std::u16string typed;
        std::u16string expected;
    };
    const Row rows[] = {
        {"a price", 1, u"900", tip(900)},
        {"read as the totals read it: blanks before the number", 1, u"  9e2", tip(900)},
        {"below the discounted intrinsic value", 1, u"100", u"IV: нет решения"},
        {"an emptied field is 0", 1, u"", u"IV: нет решения"},
        {"not wholly a number", 1, u"900x", u""},
        {"only the first 31 units are read", 1, std::u16string(31, u'9') + u"x",
         u"IV: нет решения"},
        {"a row without a leg", 3, u"900", u""},
        {"no row 0", 0, u"900", u""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(volatilityTipFor(row.row, row.typed), row.expected) << row.reason;
    }
    EXPECT_EQ(volatilityTip(0.314), u"IV 31.4%");
}

TEST(HoverReadoutTest, TheProfitBetweenTwoPointsIsOnTheLineThroughThem) {
    const std::vector<PayoffPoint> curve{{100, -10}, {110, 10}, {120, 30}, {130, 30}};
    struct Row {
        double x;
        std::optional<double> y;
    };
    const Row rows[] = {
        {100, -10},
        {105, 0},
        {110, 10},
        {112.5, 15},
        {130, 30},
        {125, 30},
        {99.999, std::nullopt},
        {130.001, std::nullopt},
        {NAN, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(curveProfitAt(curve, row.x), row.y) << row.x;
    }
    EXPECT_EQ(curveProfitAt({}, 100), std::nullopt);
    EXPECT_EQ(curveProfitAt(std::vector<PayoffPoint>{{5, 7}}, 5), 7.0) << "one point";
    EXPECT_EQ(hoverText(13976.4, -936.6), u"x: 13976  y: -937");
    EXPECT_EQ(hoverText(19000, -1e20), u"x: 2e+04  y: -1e+20") << "compact beyond 31 units";
}

// The binary search finds the segment the walk from the start finds, so the profit has the same
// bits, at every price of a real curve and between them.
TEST_F(AnalysisRulesTest, TheSearchGivesTheBitsOfAWalkAlongTheCurve) {
    ASSERT_TRUE(buildStrategy(12, false));  // a condor
    theCombination.calcDate = dateTime(2006, 5, 13);
    buildCurve(theCombination);
    const std::vector<PayoffPoint>& curve = theCombination.curve();
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> anywhere(curve.front().x, curve.back().x);
    std::vector<double> xs;
    for (const PayoffPoint& point : curve) {
        xs.push_back(point.x);
    }
    for (int i = 0; i < 20000; ++i) {
        xs.push_back(anywhere(random));
    }
    for (const double x : xs) {
        std::size_t i = 0;
        while (curve[i + 1].x < x) {
            ++i;
        }
        const PayoffPoint& a = curve[i];
        const PayoffPoint& b = curve[i + 1];
        const double walked = x == a.x   ? a.y
                              : x == b.x ? b.y
                                         : a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
        ASSERT_EQ(curveProfitAt(curve, x), walked) << x;
    }
}

TEST_F(AnalysisRulesTest, TheReadoutCoversThePlotWhereTheCurveIs) {
    ASSERT_TRUE(buildStrategy(0, false));
    theCombination.calcDate = dateTime(2006, 5, 13);
    buildCurve(theCombination);
    PayoffChart chart;
    test::FixedMeasurer window(6, 13);
    chart.layoutCombination(window, theCombination, 2, 2, 238, 190);
    const std::vector<PayoffPoint>& curve = theCombination.curve();
    const std::int32_t first = chart.plotLeft + 3;
    const std::int32_t last = chart.toScreenX(curve.back().x);
    const std::int32_t row = chart.plotTop + 10;
    EXPECT_EQ(hoverReadout(chart, first, row), hoverText(curve.front().x, curve.front().y));
    EXPECT_EQ(hoverReadout(chart, last, row), hoverText(chart.fromScreenX(last), curve.back().y))
        << "the last point's pixel reads the last point, up to rounding";
    EXPECT_EQ(hoverReadout(chart, first - 1, row), std::nullopt) << "the inset before the curve";
    EXPECT_EQ(hoverReadout(chart, chart.plotRight + 1, row), std::nullopt);
    EXPECT_EQ(hoverReadout(chart, first, chart.plotBottom + 1), std::nullopt);
    EXPECT_NE(hoverReadout(chart, first, chart.plotBottom), std::nullopt) << "edges are inside";
    chart.reset();
    EXPECT_EQ(hoverReadout(chart, first, row), std::nullopt) << "no curve laid out";
}

TEST(CurveTableTest, PriceProfitAtTheDateAndAtExpiryTabSeparated) {
    Combination combination;
    combination.addLeg(std::make_unique<Leg>(10.0, 100.0, 1, false, true, 100));
    combination.totalPrice = 10.0;
    combination.setCurve({{90, -9.25}, {110, 0.5}});
    const std::vector<PayoffPoint> expiry = expiryCurve(combination);
    ASSERT_EQ(expiry.size(), 2U);
    EXPECT_EQ(expiry[0].x, 90);
    EXPECT_EQ(expiry[0].y, -10);
    EXPECT_EQ(expiry[1].y, 0);
    EXPECT_EQ(curveTableText(combination),
              u"Цена\tПрибыль на дату расчета\tПрибыль на дату истечения\n"
              u"90.00\t-9.25\t-10.00\n"
              u"110.00\t0.50\t0.00\n");
    combination.setCurve({});
    EXPECT_EQ(curveTableText(combination),
              u"Цена\tПрибыль на дату расчета\tПрибыль на дату истечения\n");
}

TEST(ExpiryCurveSettingTest, StoredAsOneOrZeroAndAnythingElseReadsAsOff) {
    test::SettingsSandbox sandbox;
    EXPECT_FALSE(expiryCurveSetting()) << "off when nothing is stored";
    storeExpiryCurveSetting(true);
    EXPECT_EQ(readSetting(kSettingShowExpiry, u""), u"1");
    EXPECT_TRUE(expiryCurveSetting());
    storeExpiryCurveSetting(false);
    EXPECT_EQ(readSetting(kSettingShowExpiry, u""), u"0");
    EXPECT_FALSE(expiryCurveSetting());
    for (const std::u16string_view unusable : {u"", u"2", u"01", u" 1", u"1 ", u"yes", u"true"}) {
        writeSetting(kSettingShowExpiry, unusable);
        EXPECT_FALSE(expiryCurveSetting()) << std::string(unusable.begin(), unusable.end());
    }
}

}  // namespace
}  // namespace velmora
