/*
 * Runs the wizard's page flow on fake windows, from the outlook on page 1 through the offers and
 * the leg editor to the chart on page 4, and then the chart's readout on its own. Moving on from a
 * page acts on what its controls hold, so tests set the controls first and call goNext or goBack
 * afterwards. The current page, the combination, its caption and the parameters are shared state
 * that the pages hand on to each other. The readout tests build a combination and lay out a chart
 * before they tap it.
 */
#include <gtest/gtest.h>

#include "chart/payoff_chart.h"
#include "strategy/builders.h"
#include "strategy/payoff_curve.h"
#include "support/fake_page_view.h"
#include "support/recording_canvas.h"
#include "support/strategy_fixture.h"
#include "wizard/chart_page.h"
#include "wizard/leg_editor.h"
#include "wizard/strategy_pages.h"
#include "wizard/wizard_flow.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_state.h"

namespace velmora {
namespace {

using namespace wizard_ids;
using test::FakePageView;

// Labels six pixels a unit wide and 13 high.
struct SixByThirteen : test::FixedMeasurer {
    // A fixed text size keeps the chart's layout, and so the pixels tapped, independent of
    // installed fonts.
    SixByThirteen() : FixedMeasurer(6, 13) {}
};

class WizardRulesTest : public test::StrategyFixture {
protected:
    // The windows are connected before startWizard, which already shows page 1 and sets its
    // controls. Pages are numbered from 1, so pages[0] is left out.
    void SetUp() override {
        StrategyFixture::SetUp();
        windows.frame = &frame;
        for (std::size_t i = 1; i <= 4; ++i) {
            windows.pages[i] = &pages[i];
        }
        beginWizard();
        startWizard(windows);
    }
    FakePageView frame;
    FakePageView pages[5];
    WizardWindows windows;
};

TEST_F(WizardRulesTest, TheFirstOpeningOffersTheRisingStrategiesWithLimitedLoss) {
    EXPECT_TRUE(pages[1].isChecked(kRise));
    EXPECT_TRUE(pages[1].isChecked(kLimitedLoss));
    EXPECT_TRUE(pages[1].shown);
    // Entering page 2 fills the list, selects the first offer and builds it at once, which
    // accounts for the caption, the single leg and the one redraw below.
    goNext(windows);
    ASSERT_EQ(wizardState().currentPage, 2);
    EXPECT_FALSE(pages[1].shown);
    const auto& items = pages[2].lists[kOfferList];
    ASSERT_EQ(items.size(), 3U);
    EXPECT_EQ(items[0].text, u"Купить КОЛЛ");
    EXPECT_EQ(items[1].text, u"Купить Спред быка, КОЛЛ");
    EXPECT_EQ(items[2].text, u"Продать Спред медведя, ПУТ");
    EXPECT_EQ(items[2].data, 0x10007U);
    EXPECT_EQ(pages[2].listSelection(kOfferList), 0);
    EXPECT_EQ(comboCaption(), u"Купить КОЛЛ");
    EXPECT_EQ(theCombination.legCount(), 1);
    EXPECT_EQ(pages[2].redraws, 1);
}

TEST_F(WizardRulesTest, ButtonsFollowThePage) {
    EXPECT_FALSE(frame.enabled[kBack]);
    EXPECT_TRUE(frame.enabled[kNext]);
    goNext(windows);
    EXPECT_TRUE(frame.enabled[kBack]);
    EXPECT_TRUE(frame.enabled[kNext]);
    goNext(windows);
    // The expiry is a permitted calculation date, so the leg editor's check lets the wizard go on
    // to page 4.
    pages[3].picker = calcParams().expiryDate;
    goNext(windows);
    ASSERT_EQ(wizardState().currentPage, 4);
    EXPECT_TRUE(frame.enabled[kBack]);
    EXPECT_FALSE(frame.enabled[kNext]);
    goNext(windows);
    EXPECT_EQ(wizardState().currentPage, 4) << "nothing lies beyond the chart page";
}

TEST_F(WizardRulesTest, NoOutlookSelectedKeepsPageOne) {
    // With no outlook there is nothing to offer; the wizard stays where it is without a message.
    pages[1].checked.clear();
    goNext(windows);
    EXPECT_EQ(wizardState().currentPage, 1);
    EXPECT_TRUE(pages[1].messages.empty());
}

TEST_F(WizardRulesTest, TheOutlookAndCheckBoxAreKeptForTheNextOpening) {
    // Sideways without the limit on losses gives 10 offers, against 3 for the choices of a first
    // opening.
    pages[1].checked = {{kSideways, true}, {kLimitedLoss, false}};
    goNext(windows);
    EXPECT_EQ(pages[2].lists[kOfferList].size(), 10U);
    // A new page has nothing checked, so what it shows after the restart can only come from the
    // remembered choices.
    FakePageView again;
    windows.pages[1] = &again;
    beginWizard();
    startWizard(windows);
    EXPECT_TRUE(again.isChecked(kSideways));
    EXPECT_FALSE(again.isChecked(kLimitedLoss));
    EXPECT_EQ(wizardState().currentPage, 1);
}

TEST_F(WizardRulesTest, WithoutASelectionTheFrameReportsIt) {
    goNext(windows);
    const int before = pages[2].redraws;
    // With -1 selected nothing is built. The error goes to the frame and not to the page, and
    // caption and chart stay with the last good offer.
    pages[2].selection[kOfferList] = -1;
    buildSelectedOffer(pages[2], frame);
    ASSERT_EQ(frame.messages.size(), 1U);
    EXPECT_EQ(frame.messages[0].text, u"Указанная комбинация - пока не поддерживается!");
    EXPECT_EQ(frame.messages[0].caption, u"Ошибка");
    EXPECT_EQ(comboCaption(), u"Купить КОЛЛ");
    EXPECT_EQ(pages[2].redraws, before) << "the chart keeps the previous combination";
}

TEST_F(WizardRulesTest, SpinnerStepsAdjustAndAlwaysRedraw) {
    goNext(windows);
    // One step up moves the strike from 14000 to 15000, and -3 moves it back by one step only. Of
    // the six steps that follow, five reach 19000 and the sixth is blocked. That makes 8 redraws
    // besides the one on entering the page.
    stepSpinner(pages[2], kShiftSpin, 1);
    EXPECT_EQ(theCombination.legStrike(1), 15000.0);
    stepSpinner(pages[2], kShiftSpin, -3);
    EXPECT_EQ(theCombination.legStrike(1), 14000.0) << "only the sign of a step counts";
    for (int i = 0; i < 6; ++i) {
        stepSpinner(pages[2], kShiftSpin, 1);
    }
    EXPECT_EQ(theCombination.legStrike(1), 19000.0) << "stopped at the highest strike";
    EXPECT_EQ(pages[2].redraws, 1 + 8) << "blocked steps repaint too";
}

TEST_F(WizardRulesTest, BackFromTheLegEditorRebuildsAndBackFromTheChartKeepsIt) {
    goNext(windows);
    stepSpinner(pages[2], kShiftSpin, 1);
    goNext(windows);
    EXPECT_EQ(pages[3].texts[kRowStrike[0]], u"15000");
    // Going back to page 2 builds the selected offer again, so the shifted strike of 15000 returns
    // to 14000.
    goBack(windows);
    EXPECT_EQ(theCombination.legStrike(1), 14000.0) << "the spin step is discarded";
    goNext(windows);
    // Typed into the fake page directly; goNext reads it from there into the combination, and
    // going back from the chart does not fill the page again.
    pages[3].texts[kRowStrike[0]] = u"16000";
    pages[3].picker = calcParams().expiryDate;
    goNext(windows);
    ASSERT_EQ(wizardState().currentPage, 4);
    goBack(windows);
    EXPECT_EQ(wizardState().currentPage, 3);
    EXPECT_EQ(pages[3].texts[kRowStrike[0]], u"16000") << "page 3 is shown as it was left";
    EXPECT_EQ(theCombination.legStrike(1), 16000.0);
}

TEST(ReadoutText, FitsInAFieldOf31Units) {
    EXPECT_EQ(readoutText(14250.4, -385.6), u"x: 14250\r\ny: -386");
    // Written out, each number would need 31 digits; the compact form brings the whole text to 19
    // units.
    const std::u16string big = readoutText(1e30, -1e30);
    EXPECT_LE(big.size(), 31U);
    EXPECT_EQ(big, u"x: 1e+30\r\ny: -1e+30");
}

TEST_F(WizardRulesTest, ATapOutsideThePlotShowsNothing) {
    ASSERT_TRUE(buildStrategy(0, false));
    SixByThirteen measurer;
    PayoffChart chart;
    chart.layoutCombination(measurer, theCombination, 2, 2, 238, 190);
    // One pixel left of the plot and one below it are outside, while the corner at plotLeft and
    // plotTop belongs to the plot.
    showReadout(pages[4], chart, chart.plotLeft - 1, chart.plotTop);
    showReadout(pages[4], chart, chart.plotLeft, chart.plotBottom + 1);
    EXPECT_TRUE(pages[4].messages.empty());
    showReadout(pages[4], chart, chart.plotLeft, chart.plotTop);
    ASSERT_EQ(pages[4].messages.size(), 1U);
    EXPECT_EQ(pages[4].messages[0].caption, u"");
    // The axes start 3 pixels inside the frame, so the corner lies 3 pixels' worth of price below
    // xMin and the same distance in profit above yMax.
    EXPECT_EQ(pages[4].messages[0].text,
              readoutText(chart.xMin - 3 / chart.xScale, chart.yMax + 3 / chart.yScale));
}

// A straddle at the price under parameters the parameters page accepts but that leave some value
// without a number: the leg editor's cells, page 4's totals and a tap's readout show none of "nan"
// or "inf". At volatility 0 the legs' gamma has no value at their strike: its total is empty.
TEST_F(WizardRulesTest, DegenerateParametersShowNoNanOrInfinity) {
    struct Case {
        double rate;
        double volatility;
        const char* why;
    };
    const Case cases[] = {
        {0.07, 0.0, "volatility 0: gamma at the strike has no value"},
        {-1e300, 0.3, "an infinite discount factor"},
        {-1000.0, 0.3, "a discount factor beyond the double range"},
        {0.07, 1.7e308, "a volatility near the largest double"},
        {0.07, 1e-300, "a tiny volatility"},
    };
    SixByThirteen measurer;
    for (const Case& c : cases) {
        // Parameters are set before the strategy is built, because the legs are priced from them.
        // A price of 14000 puts both legs exactly at their strike, where a volatility of 0 leaves
        // gamma without a value.
        calcParams().price = 14000;
        calcParams().rate = c.rate;
        calcParams().volatility = c.volatility;
        ASSERT_TRUE(buildStrategy(2, false)) << c.why;
        fillLegEditor(pages[3]);
        fillChartPage(pages[4]);
        PayoffChart chart;
        chart.layoutCombination(measurer, theCombination, 2, 2, 238, 190);
        // Five pixels in from the corner is past the inset, so the tap falls within the axes'
        // range.
        showReadout(pages[4], chart, chart.plotLeft + 5, chart.plotTop + 5);
        for (const FakePageView* page : {&pages[3], &pages[4]}) {
            for (const auto& [id, text] : page->texts) {
                EXPECT_EQ(text.find(u"nan"), std::u16string::npos) << c.why << ", control " << id;
                EXPECT_EQ(text.find(u"inf"), std::u16string::npos) << c.why << ", control " << id;
            }
            for (const auto& message : page->messages) {
                EXPECT_EQ(message.text.find(u"nan"), std::u16string::npos) << c.why;
                EXPECT_EQ(message.text.find(u"inf"), std::u16string::npos) << c.why;
            }
        }
        // Page 4 serves all cases, so an old message would otherwise be checked again under the
        // next case's name.
        pages[4].messages.clear();
    }
    // The loop leaves its last case's parameters behind. Rate and volatility are set again, while
    // the price of 14000 still holds and keeps the legs at their strike.
    calcParams().rate = 0.07;
    calcParams().volatility = 0.0;
    ASSERT_TRUE(buildStrategy(2, false));
    fillChartPage(pages[4]);
    EXPECT_EQ(pages[4].texts[kGamma], u"");
    // Only the value that does not exist is left blank; delta and theta are still shown.
    EXPECT_EQ(pages[4].texts[kDelta], formatFixed(theCombination.totalDelta, 3));
    EXPECT_FALSE(pages[4].texts[kTheta].empty());
}

TEST_F(WizardRulesTest, ATapOnAChartWithoutPointsShowsNothing) {
    ASSERT_TRUE(buildStrategy(0, false));
    // The curve is rebuilt after the number of strikes drops to 0, since the stored points would
    // not vanish by themselves.
    calcParams().strikeCount = 0;
    buildCurve(theCombination);
    ASSERT_TRUE(theCombination.curve().empty());
    SixByThirteen measurer;
    PayoffChart chart;
    chart.layoutCombination(measurer, theCombination, 2, 2, 238, 190);
    showReadout(pages[4], chart, 120, 96);  // the middle of the frame
    EXPECT_TRUE(pages[4].messages.empty());
}

}  // namespace
}  // namespace velmora
