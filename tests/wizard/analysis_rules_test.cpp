// The texts and readings of the strategy analysis on the wizard's pages, without widgets.
#include <algorithm>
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
#include "wizard/wizard_state.h"

namespace velmora {
namespace {

using test::dateTime;

// Joins the parts with "\r\n". The separator depends on whether the text so far is empty, not on
// the part's position, so an empty first part adds nothing at all, while a later empty part makes
// a blank line and an empty last part ends the text with a line break.
std::u16string lines(std::initializer_list<std::u16string_view> parts) {
    std::u16string text;
    for (const std::u16string_view part : parts) {
        text += (text.empty() ? u"" : u"\r\n") + std::u16string(part);
    }
    return text;
}

// A non-empty analysis with both extremes given. The kind of range keeps its default, which the
// headings show as "по сетке"; a test that wants a short curve sets range and rangeEnd afterwards.
PayoffAnalysis payoff(std::vector<double> breakEvens, ProfitExtreme high, ProfitExtreme low) {
    PayoffAnalysis a;
    a.empty = false;
    a.breakEvens = std::move(breakEvens);
    a.maxProfit = high;
    a.maxLoss = low;
    return a;
}

// The summary box's text as written here: '·' is a no-break space, so that every blank left is
// a place where the box may break a line.
std::u16string shown(std::initializer_list<std::u16string_view> parts) {
    // The marks are replaced after joining, so the line breaks and the plain blanks written in the
    // parts stay as they are.
    std::u16string text = lines(parts);
    std::replace(text.begin(), text.end(), u'·', kNoBreakSpace);
    return text;
}

// Each row compares the whole text, so a change to any heading, blank line, indent or no-break
// space fails here.
TEST(SummaryTextTest, EachPartOfAnAnalysisInItsLine) {
    Combination noLegs;
    noLegs.calcDate = dateTime(2006, 5, 13);
    struct Row {
        const char* reason;
        StrategyAnalysis analysis;
        std::u16string text;
    };
    // Values chosen to show the rounding: 13062.6 reads 13063, 14937.4 reads 14937, a lowest
    // profit of -936.6 reads as a loss of 937, and a probability of 0.41349 reads 41.3%.
    StrategyAnalysis spread;
    spread.atDate = payoff({13062.6, 14937.4}, {1578.4, 14000, false}, {-936.6, 10000, false});
    spread.atExpiry = payoff({14422}, {578, 15000, false}, {-422, 0, false});
    // With endless set, the place is "≥" and the extreme's x, 15000. With fromStart set, it is "≤"
    // and xEnd, so the loss reads 14000 and its own x of 0 is not shown.
    spread.atExpiry.maxProfit.endless = true;
    spread.atExpiry.maxLoss.xEnd = 14000;
    spread.atExpiry.maxLoss.fromStart = true;
    spread.probabilityOfProfit = 0.41349;
    StrategyAnalysis unlimited;
    // A highest profit of -0.4 is no profit and a lowest of 2000 is no loss, so both lines read
    // "нет" and neither shows an amount or a price.
    unlimited.atDate = payoff({}, {-0.4, 19000, false}, {2000, 10000, false});
    unlimited.atDate.range = AnalysisRange::curveShort;
    unlimited.atDate.rangeEnd = 19000;
    // Six break-evens against the four that a line lists: 1 to 4 are written out and the other two
    // become "и ещё 2". The third field of an extreme marks it as unlimited, and then its profit
    // and x are not shown.
    unlimited.atExpiry = payoff({1, 2, 3, 4, 5, 6}, {0, 0, true}, {0, 0, true});
    unlimited.probabilityOfProfit = 1.0;
    const Row rows[] = {
        {"nothing to analyse: no numbers at all", StrategyAnalysis{},
         shown({u"Купить КОЛЛ", u"", u"На·13.05.2006·(по·сетке):", u"··нет·данных", u"",
                u"Дата·истечения:", u"··нет·данных", u"··Вероятность·прибыли:·нет·данных"})},
        {"a spread: the name and date on top, each group after a blank line, lines indented, a "
         "loss as the amount lost",
         spread,
         shown({u"Купить КОЛЛ", u"", u"На·13.05.2006·(по·сетке):", u"··Безубыт.:·13063·/ 14937",
                u"··Прибыль·до·1578 при·14000", u"··Убыток·до·937 при·10000", u"",
                u"Дата·истечения:", u"··Безубыт.:·14422", u"··Прибыль·до·578 при·≥·15000",
                u"··Убыток·до·422 при·≤·14000", u"··Вероятность·прибыли:·41.3%"})},
        {"never a profit, never a loss, unlimited both ways, more break-evens than a line lists, "
         "a short curve",
         unlimited,
         shown({u"Купить КОЛЛ", u"", u"На·13.05.2006 (по·кривой·до·19000):", u"··Безубыт.:·нет",
                u"··Прибыль:·нет", u"··Убыток:·нет", u"", u"Дата·истечения:",
                u"··Безубыт.:·1·/ 2·/ 3·/ 4 и·ещё·2", u"··Прибыль:·неогр.", u"··Убыток:·неогр.",
                u"··Вероятность·прибыли:·100.0%"})},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(summaryText(row.analysis, noLegs, u"Купить КОЛЛ"), row.text) << row.reason;
    }
    // The same combination, now at 18:05. The rows above were at midnight, where the heading gives
    // the date alone.
    noLegs.calcDate = dateTime(2006, 5, 13, 18, 5);
    // The empty first part adds no line break, so the expected start is the heading itself
    // followed by one "\r\n"; only that much of the summary is compared.
    const std::u16string top = shown({u"", u"На·13.05.2006·18:05·(по·сетке):", u""});
    EXPECT_EQ(summaryText(StrategyAnalysis{}, noLegs, u"").substr(0, top.size()), top)
        << "the time when it is not midnight";
}

// An extreme reached from x to xEnd, from the start of the prices analysed, to their end.
ProfitExtreme stretch(double profit, double x, double xEnd, bool fromStart, bool endless) {
    // The braces give profit, price and "not unlimited"; the stretch is set field by field, so a
    // plain three-value extreme elsewhere in the tests stands for a single price.
    ProfitExtreme extreme{profit, x, false};
    extreme.xEnd = xEnd;
    extreme.fromStart = fromStart;
    extreme.endless = endless;
    return extreme;
}

// Checks the wording of single lines, with plain blanks, where the summary test checks how such
// lines are put together.
TEST(AnalysisTextTest, StretchesHeadingsAndNearCertainty) {
    struct Row {
        ProfitExtreme extreme;
        std::u16string line;
    };
    // The flags outrank the numbers. From the start, x is ignored (10000 to 14000 reads "≤
    // 14000"); to the end, xEnd is ignored; with both, any price will do. Without flags both ends
    // are shown, unless they are equal, as at 14000, which reads as one price.
    const Row rows[] = {
        {{-422, 0, false}, u"Макс. прибыль: -422 при 0"},
        {stretch(-937, 0, 14000, true, false), u"Макс. прибыль: -937 при ≤ 14000"},
        {stretch(-937, 10000, 14000, true, false), u"Макс. прибыль: -937 при ≤ 14000"},
        {stretch(641, 14000, 0, false, true), u"Макс. прибыль: 641 при ≥ 14000"},
        {stretch(578, 14000, 15000, false, false), u"Макс. прибыль: 578 при 14000–15000"},
        {stretch(0, 0, 14000, true, true), u"Макс. прибыль: 0 при любой цене"},
        {stretch(5, 14000, 14000, false, false), u"Макс. прибыль: 5 при 14000"},
    };
    // The same extreme is passed as profit and as loss, but only element 1, the profit line, is
    // compared.
    for (const Row& row : rows) {
        EXPECT_EQ(payoffLines(payoff({}, row.extreme, row.extreme))[1], row.line);
    }

    // A range end appears in the heading only once the range is marked as a short curve, so both
    // fields have to be set.
    PayoffAnalysis shortCurve = payoff({}, {1, 1300, false}, {0, 1300, false});
    EXPECT_EQ(atDateHeading(shortCurve), u"Дата расчета (по сетке):");
    shortCurve.range = AnalysisRange::curveShort;
    shortCurve.rangeEnd = 1505;
    EXPECT_EQ(atDateHeading(shortCurve), u"Дата расчета (по кривой до 1505):");

    // Exactly 1 and exactly 0 are printed plainly, but a value that would merely round to them is
    // not: 0.9996 would give 100.0% and reads "> 99.9%", and 0.0004 would give 0.0% and reads "<
    // 0.1%". On the other side of the rounding limits, 0.99949 gives 99.9% and 0.000501 gives
    // 0.1%.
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

// The legs' implied volatilities join the top once a price was typed: before, each is the
// volatility input. A leg priced below what any volatility gives has none.
TEST_F(AnalysisRulesTest, TheSummaryListsTheLegsVolatilityOnceAPriceWasTyped) {
    ASSERT_TRUE(buildStrategy(2, true));  // a sold straddle at 14000
    theCombination.calcDate = dateTime(2006, 5, 13);
    buildCurve(theCombination);
    // Analysed once, before any price is changed, and used for both expectations below. The
    // volatility line that appears later therefore comes from the combination's own state and not
    // from a new analysis.
    const StrategyAnalysis a = analyseStrategy(theCombination);
    const auto top = [&a](std::u16string_view expected) {
        return summaryText(a, theCombination, u"Продать Стреддл").substr(0, expected.size());
    };
    const std::u16string modelPrices = shown({u"Продать Стреддл", u"", u"На·"});
    EXPECT_EQ(top(modelPrices), modelPrices) << "no volatility line";

    // Leg 1 keeps its model price, which leads back to the volatility of 0.300. Leg 2 at a price
    // of 0 has no volatility and reads "нет".
    theCombination.setLegPrice(2, 0.0);
    theCombination.markPriceEdited(2);
    const std::u16string typed = shown({u"Продать Стреддл", u"IV:·0.300·/ нет", u"", u"На·"});
    EXPECT_EQ(top(typed), typed);
}

// The box the menu shows: the window's strategy under its caption, or the parameters page's
// message where the parameters cannot be analysed.
TEST_F(AnalysisRulesTest, TheSummaryBoxNamesItselfAndRefusesANegativeVolatility) {
    ASSERT_TRUE(buildStrategy(6, false));
    comboCaption() = u"Купить Спред быка, КОЛЛ";
    const SummaryBox box = summaryBox(theCombination);
    EXPECT_EQ(box.caption, u"Сводка по стратегии");
    // The expected text is composed from the same combination and caption, so this checks what the
    // box passes on; the wording itself is checked by the summary test.
    EXPECT_EQ(box.text, summaryText(analyseStrategy(theCombination), theCombination,
                                    u"Купить Спред быка, КОЛЛ"));

    // Prices and curve are rebuilt after the parameter changes, so the box meets a combination
    // that already matches the negative volatility.
    calcParams().volatility = -0.3;
    theCombination.reprice();
    buildCurve(theCombination);
    const SummaryBox refused = summaryBox(theCombination);
    EXPECT_EQ(refused.text, u"Неправильно заданы параметры!");
    EXPECT_EQ(refused.caption, u"Ошибка");
}

// Every line of every strategy's box breaks only where a value ends: the blanks left in the
// analysis are before "при", after a break-even's "/" and before "и ещё".
TEST_F(AnalysisRulesTest, TheSummaryBreaksNoValue) {
    // All 14 strategy indexes, bought and sold, because their numbers of legs, break-evens and
    // stretches lead to different lines.
    for (std::int32_t index = 0; index < 14; ++index) {
        for (const bool isSold : {false, true}) {
            ASSERT_TRUE(buildStrategy(index, isSold));
            theCombination.calcDate = dateTime(2006, 5, 13);
            buildCurve(theCombination);
            // The name is 13 units long, its blank included, which is the length cut off below. A
            // name of another length needs that number changed too, or the name's own blank would
            // be tested.
            const std::u16string text =
                summaryText(analyseStrategy(theCombination), theCombination, u"Имя стратегии");
            // The analysis, after the name (whose words may break anywhere).
            const std::u16string_view body = std::u16string_view(text).substr(13);
            for (std::size_t at = body.find(u' '); at != std::u16string_view::npos;
                 at = body.find(u' ', at + 1)) {
                // The three places where a break is allowed. The check for "/" looks one unit back
                // and so needs at > 0, and "и" must be followed by a no-break space, which keeps
                // "и ещё" and its count together on one line.
                const bool beforePlace = body.substr(at + 1, 3) == u"при";
                const bool afterSlash = at > 0 && body[at - 1] == u'/';
                const bool beforeMore =
                    body.substr(at + 1, 2) == u"и" + std::u16string(1, kNoBreakSpace);
                EXPECT_TRUE(beforePlace || afterSlash || beforeMore)
                    << index << isSold << " at " << at << ": "
                    << QString::fromStdU16String(std::u16string(body)).toStdString();
            }
        }
    }
}

// The expected tips come from impliedVolatility itself, so what is tested is which strike, price
// and time a field's text leads to, and not the solver's accuracy.
TEST_F(AnalysisRulesTest, APriceFieldsTipIsTheVolatilityOfItsTextForItsLeg) {
    ASSERT_TRUE(buildStrategy(6, false));  // +1C 14000, -1C 15000
    // The 90 days, the price of 14300 and the rate of 0.07 have to match the fixture's parameters,
    // or the expected volatilities would belong to another market.
    const double years = 90 * kYearsPerDay;
    const auto tipAt = [&](double strike, double price) {
        // The lambda returns a string, so it cannot use ASSERT; value_or lets it finish after a
        // failed expectation. The last argument is 1 for the sold leg too, as the sign of the
        // quantity plays no part in the volatility.
        const std::optional<double> iv = impliedVolatility(14300, strike, 0.07, years, price, 1);
        EXPECT_TRUE(iv.has_value()) << price;
        return u"Подразумеваемая волатильность: " + formatFixed(iv.value_or(0.0), 3);
    };
    const auto tip = [&](double price) { return tipAt(14000, price); };
    const std::u16string below = u"нет решения: цена ниже внутренней стоимости";
    const std::u16string above = u"нет решения: цена выше предела";
    struct Row {
        const char* reason;
        int row;
        std::u16string typed;
        std::u16string expected;
    };
    // The bounds for the call at 14000 follow from discounting over 90 days at 7%, a factor of
    // about 0.983. The intrinsic value of 300 becomes about 295, so 100 is too low; the futures
    // price of 14300 becomes about 14050, so 14200 is too high. In the row of 31 nines the "x" is
    // the 32nd unit and is cut off, which leaves a valid, huge number.
    const Row rows[] = {
        {"a price", 1, u"900", tip(900)},
        {"read as the totals read it: blanks before the number", 1, u"  9e2", tip(900)},
        {"below the discounted intrinsic value", 1, u"100", below},
        {"an emptied field is 0", 1, u"", below},
        {"the sold call of the spread, at its own strike", 2, u"300", tipAt(15000, 300)},
        {"at the bound of a call, the discounted futures price", 1, u"14200", above},
        {"far above it", 1, u"1e9", above},
        {"not wholly a number", 1, u"900x", u""},
        {"only the first 31 units are read", 1, std::u16string(31, u'9') + u"x", above},
        {"a row without a leg", 3, u"900", u""},
        {"no row 0", 0, u"900", u""},
    };
    // Rows count from 1. A row that has no leg and a text that is not a number both give an empty
    // tip, not an error.
    for (const Row& row : rows) {
        EXPECT_EQ(volatilityTipFor(row.row, row.typed), row.expected) << row.reason;
    }
    // The formatter alone, including the reasons that the rows above do not produce: time that has
    // run out and bad input, which gets no explanation after "нет решения".
    EXPECT_EQ(volatilityTip(0.314, NoVolatility::solved), u"Подразумеваемая волатильность: 0.314");
    EXPECT_EQ(volatilityTip(std::nullopt, NoVolatility::noTimeLeft), u"нет решения: срок истёк");
    EXPECT_EQ(volatilityTip(std::nullopt, NoVolatility::badInput), u"нет решения");
}

// At 112.5, a quarter of the way from (110, 10) to (120, 30), the profit is 10 + 20 * 0.25 = 15.
// Both ends of the curve belong to it; a price just outside gets no value, as the last segment is
// not extended, and neither does NaN.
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
    // A single point has no segment, yet its own price still gives its profit.
    EXPECT_EQ(curveProfitAt(std::vector<PayoffPoint>{{5, 7}}, 5), 7.0) << "one point";
    EXPECT_EQ(hoverText(15286.2, 455.6), u"Цена: 15286  Прибыль: 456");
    EXPECT_EQ(hoverText(13976.4, -936.6), u"Цена: 13976  Прибыль: -937");
    // The number takes 22 units with its sign, so it stays whole; 1e40 would need 41 digits and
    // changes to the compact form.
    EXPECT_EQ(hoverText(19000, -1e20), u"Цена: 19000  Прибыль: -100000000000000000000")
        << "each number whole while it fits 31 units";
    EXPECT_EQ(hoverText(1e40, -1e40), u"Цена: 1e+40  Прибыль: -1e+40") << "compact beyond";
}

// The binary search finds the segment the walk from the start finds, so the profit has the same
// bits, at every price of a real curve and between them.
TEST_F(AnalysisRulesTest, TheSearchGivesTheBitsOfAWalkAlongTheCurve) {
    ASSERT_TRUE(buildStrategy(12, false));  // a condor
    theCombination.calcDate = dateTime(2006, 5, 13);
    buildCurve(theCombination);
    const std::vector<PayoffPoint>& curve = theCombination.curve();
    // The fixed seed makes the same prices come up in each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> anywhere(curve.front().x, curve.back().x);
    std::vector<double> xs;
    // The curve's own prices are added because a random price hardly ever hits one, and there two
    // segments meet and the choice between them matters.
    for (const PayoffPoint& point : curve) {
        xs.push_back(point.x);
    }
    for (int i = 0; i < 20000; ++i) {
        xs.push_back(anywhere(random));
    }
    for (const double x : xs) {
        std::size_t i = 0;
        // Stops at the first segment whose right end is not below x, so a point inside the curve
        // counts as the end of the segment before it. The walk cannot run off the curve, because
        // no x lies above the last point.
        while (curve[i + 1].x < x) {
            ++i;
        }
        const PayoffPoint& a = curve[i];
        const PayoffPoint& b = curve[i + 1];
        // The ends return their stored profit, since the formula can miss b.y by a last bit even
        // at x == b.x. The order of the operations is part of the test: the same line computed in
        // another order may round differently.
        const double walked = x == a.x   ? a.y
                              : x == b.x ? b.y
                                         : a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
        // ASSERT stops at the first difference, which avoids thousands of messages for one fault.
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
    // The curve begins 3 pixels inside the plot's left edge; the pixels before it are in the plot
    // but have no reading.
    const std::int32_t first = chart.plotLeft + 3;
    const std::int32_t last = chart.toScreenX(curve.back().x);
    const std::int32_t row = chart.plotTop + 10;
    EXPECT_EQ(hoverReadout(chart, first, row), hoverText(curve.front().x, curve.front().y));
    // Pixels are whole numbers, so converting the last one back may give a price slightly off the
    // last point's. The expected price is therefore the converted one, while the profit is still
    // the last point's.
    EXPECT_EQ(hoverReadout(chart, last, row), hoverText(chart.fromScreenX(last), curve.back().y))
        << "the last point's pixel reads the last point, up to rounding";
    EXPECT_EQ(hoverReadout(chart, first - 1, row), std::nullopt) << "the inset before the curve";
    EXPECT_EQ(hoverReadout(chart, chart.plotRight + 1, row), std::nullopt);
    EXPECT_EQ(hoverReadout(chart, first, chart.plotBottom + 1), std::nullopt);
    EXPECT_NE(hoverReadout(chart, first, chart.plotBottom), std::nullopt) << "edges are inside";
    // A reset chart has no curve to read, although the pixel asked for is the one that gave a
    // reading above.
    chart.reset();
    EXPECT_EQ(hoverReadout(chart, first, row), std::nullopt) << "no curve laid out";
}

TEST(CurveTableTest, PriceProfitAtTheDateAndAtExpiryTabSeparated) {
    Combination combination;
    // An option at strike 100 for which 10 was paid. At 90 it expires worthless and the result is
    // -10; at 110 it pays 10 and the result is 0. The expiry points take their prices from the
    // curve set here.
    combination.addLeg(std::make_unique<Leg>(10.0, 100.0, 1, false, true, 100));
    combination.totalPrice = 10.0;
    combination.setCurve({{90, -9.25}, {110, 0.5}});
    const std::vector<PayoffPoint> expiry = expiryCurve(combination);
    ASSERT_EQ(expiry.size(), 2U);
    EXPECT_EQ(expiry[0].x, 90);
    EXPECT_EQ(expiry[0].y, -10);
    EXPECT_EQ(expiry[1].y, 0);
    // Two decimals in each column and a bare "\n" after each row, the last one included, unlike
    // the "\r\n" of the summary box.
    EXPECT_EQ(curveTableText(combination),
              u"Цена\tПрибыль на дату расчета\tПрибыль на дату истечения\n"
              u"90.00\t-9.25\t-10.00\n"
              u"110.00\t0.50\t0.00\n");
    // Without points the header is still written.
    combination.setCurve({});
    EXPECT_EQ(curveTableText(combination),
              u"Цена\tПрибыль на дату расчета\tПрибыль на дату истечения\n");
}

TEST(ExpiryCurveSettingTest, StoredAsOneOrZeroAndAnythingElseReadsAsOff) {
    // Has to exist before the first read, which expects that nothing is stored yet.
    test::SettingsSandbox sandbox;
    EXPECT_FALSE(expiryCurveSetting()) << "off when nothing is stored";
    storeExpiryCurveSetting(true);
    // The stored text is read back directly, which fixes the format itself and not just that
    // storing and reading agree.
    EXPECT_EQ(readSetting(kSettingShowExpiry, u""), u"1");
    EXPECT_TRUE(expiryCurveSetting());
    storeExpiryCurveSetting(false);
    EXPECT_EQ(readSetting(kSettingShowExpiry, u""), u"0");
    EXPECT_FALSE(expiryCurveSetting());
    // The match is exact: "01", " 1" and "1 " would all be 1 to a number reader, but count as off
    // here.
    for (const std::u16string_view unusable : {u"", u"2", u"01", u" 1", u"1 ", u"yes", u"true"}) {
        writeSetting(kSettingShowExpiry, unusable);
        EXPECT_FALSE(expiryCurveSetting()) << std::string(unusable.begin(), unusable.end());
    }
}

}  // namespace
}  // namespace velmora
