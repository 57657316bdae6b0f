/*
 * Drives the leg editor through a fake page: a test builds a strategy, fills the page, changes
 * texts or the date picker, then applies the strikes, applies the prices or runs the check behind
 * "Далее >". Results are read both from the page (texts, messages, focus) and from theCombination,
 * the state that the editor's functions share. The order matters: filling the page overwrites what
 * was typed, and a typed price counts only once its row is marked as edited.
 */
#include "wizard/leg_editor.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "strategy/builders.h"
#include "support/fake_page_view.h"
#include "support/strategy_fixture.h"
#include "wizard/wizard_flow.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_state.h"

namespace velmora {
namespace {

using namespace wizard_ids;
using test::dateTime;

class LegEditorTest : public test::StrategyFixture {
protected:
    // The base fixture goes first, so that the wizard begins on its parameters.
    void SetUp() override {
        StrategyFixture::SetUp();
        beginWizard();
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // with an unfilled page.
    void open(std::int32_t index, bool isSold) {
        ASSERT_TRUE(buildStrategy(index, isSold));
        fillLegEditor(page);
    }
    // Rows count from 1 and the control arrays from 0. The edit is reported after the text is set,
    // because the fake page's setText is not followed by a notification here.
    void type(int row, std::u16string_view text) {
        page.setText(kRowPrice[row - 1], text);
        priceEdited(row);
    }
    test::FakePageView page;
};

TEST_F(LegEditorTest, ShowsOneRowPerLeg) {
    comboCaption() = u"Купить Стренгл";
    open(3, false);
    // The strangle has two legs, so rows 3 and 4 must be hidden in all four columns.
    for (int r = 1; r <= 4; ++r) {
        for (const int* column : {kRowLabel, kRowStrike, kRowPrice, kRowFairValue}) {
            EXPECT_EQ(page.isHidden(column[r - 1]), r > 2) << "row " << r;
        }
    }
    EXPECT_EQ(page.texts[kTitle], u"Купить Стренгл");
    EXPECT_EQ(page.texts[kRowLabel[0]], u"+1P");
    EXPECT_EQ(page.texts[kRowStrike[1]], u"15000");
    EXPECT_EQ(page.texts[kRowPrice[0]], formatFixed(theCombination.legPrice(1), 1));
    // Before any edit the price is the model's own, so both cells show the same text.
    EXPECT_EQ(page.texts[kRowFairValue[0]], page.texts[kRowPrice[0]]);
    EXPECT_EQ(page.texts[kTotalPrice], formatFixed(theCombination.totalPrice, 1));
    EXPECT_EQ(page.picker.month, 6);
    EXPECT_EQ(page.picker.hour, 0);
}

TEST_F(LegEditorTest, StrikesAreReadAsWholeNumbers) {
    open(3, false);
    // The fraction is cut off, not rounded, and reading stops at the first character that is not
    // part of the number: 13500.75 gives 13500 and 15000abc gives 15000.
    page.setText(kRowStrike[0], u"13500.75");
    page.setText(kRowStrike[1], u"15000abc");
    applyStrikes(page);
    EXPECT_EQ(theCombination.legStrike(1), 13500.0);
    EXPECT_EQ(theCombination.legStrike(2), 15000.0);
    EXPECT_EQ(page.texts[kRowPrice[0]], formatFixed(theCombination.legPrice(1), 1));
}

// The model has no price at a strike of 0 or below: "*" and "Далее >" refuse it as they refuse a
// bad price, and nothing is read, repriced or totalled.
TEST_F(LegEditorTest, AStrikeOfZeroOrBelowFailsWithTheFocusOnIt) {
    struct Case {
        std::u16string_view typed;
        const char* why;
    };
    const Case cases[] = {{u"0", "zero"},
                          {u"-14000", "negative"},
                          {u"", "empty reads as 0"},
                          {u"abc", "no digits read as 0"}};
    for (const Case& c : cases) {
        for (const bool next : {false, true}) {
            SCOPED_TRACE(std::string(c.why) + (next ? ", Далее >" : ", *"));
            // Fills the page afresh for each round; messages and focus are cleared by hand,
            // because the page object outlives the round.
            open(3, false);
            page.messages.clear();
            page.focus = 0;
            // A date the picker does not hold, so that reading the picker by mistake would show as
            // a changed year.
            theCombination.calcDate = dateTime(2001, 1, 1);
            const std::map<int, std::u16string> shown = page.texts;
            // A valid strike before the bad one: it must not be stored either, which shows that
            // all strikes are checked before the first is read.
            page.setText(kRowStrike[0], u"12000");
            page.setText(kRowStrike[1], c.typed);
            if (next) {
                EXPECT_FALSE(validateLegPage(page));
            } else {
                applyStrikes(page);
            }
            ASSERT_EQ(page.messages.size(), 1U);
            EXPECT_EQ(page.messages[0].text, u"Неправильно заданы параметры!");
            EXPECT_EQ(page.messages[0].caption, u"Ошибка");
            EXPECT_EQ(page.focus, kRowStrike[1]);
            EXPECT_EQ(test::legStrikes(), (std::vector<double>{14000, 15000})) << "nothing read";
            EXPECT_EQ(page.texts[kRowPrice[1]], shown.at(kRowPrice[1])) << "nothing repriced";
            EXPECT_EQ(page.texts[kTotalPrice], shown.at(kTotalPrice));
            EXPECT_EQ(theCombination.calcDate.year, 2001);
            for (const auto& [id, text] : page.texts) {
                EXPECT_EQ(text.find(u"nan"), std::u16string::npos) << id;
            }
        }
    }
}

TEST_F(LegEditorTest, ABadPriceFailsWithTheFocusOnIt) {
    open(6, false);
    const double first = theCombination.legPrice(1);
    type(1, u"");
    type(2, u"250x");
    applyPrices(page);
    ASSERT_EQ(page.messages.size(), 1U);
    EXPECT_EQ(page.messages[0].text, u"Неправильно заданы параметры!");
    EXPECT_EQ(page.messages[0].caption, u"Ошибка");
    EXPECT_EQ(page.focus, kRowPrice[1]);
    EXPECT_EQ(theCombination.legPrice(1), 0.0) << "an emptied field is 0.0 and stays stored";
    // Shows that the 0.0 above came from the emptied field and was not there before. Row 1 keeps
    // it although row 2 then stops the reading.
    EXPECT_NE(first, 0.0);
}

TEST_F(LegEditorTest, ATypedPriceMovesTheTotalByItsSignedQuantity) {
    open(8, false);  // +1C at 14000, -2C at 15000
    const double before = theCombination.totalPrice;
    const std::u16string fairCell = page.texts[kRowFairValue[1]];
    const double old = theCombination.legPrice(2);
    type(2, u"500");
    applyPrices(page);
    EXPECT_TRUE(page.messages.empty());
    // The second leg is sold twice, so raising its price lowers the total by double the change:
    // from 400 to 500 it would fall by 200.
    EXPECT_NEAR(theCombination.totalPrice, before - 2 * (500 - old), 1e-9);
    EXPECT_EQ(page.texts[kTotalPrice], formatFixed(theCombination.totalPrice, 1));
    EXPECT_EQ(page.texts[kRowFairValue[1]], fairCell) << "the fair-value cells do not change";
}

TEST_F(LegEditorTest, AfterStarNoPriceFieldCountsAsEdited) {
    open(0, false);
    // "abc" would fail as a price, but applyStrikes writes the model's price over it before the
    // prices are read.
    type(1, u"abc");
    applyStrikes(page);
    applyPrices(page);
    EXPECT_TRUE(page.messages.empty()) << "the marks were cleared when the fields were written";
}

TEST_F(LegEditorTest, TheCalculationDateLiesBetweenNowAndTheExpiry) {
    struct Case {
        SYSTEMTIME calc;
        bool passes;
        const char* why;
    };
    // The fixture's present is 14 March 2006 at 10:00 and the expiry 12 June at 00:00. Both limits
    // are allowed, and the comparison goes down to the millisecond.
    const Case cases[] = {
        {dateTime(2006, 6, 12), true, "the expiry itself"},
        {dateTime(2006, 3, 14, 10), true, "exactly now"},
        {dateTime(2006, 3, 14), false, "today at 00:00 is before now"},
        {dateTime(2006, 3, 15), true, "tomorrow"},
        {dateTime(2006, 6, 12, 0, 0, 0, 1), false, "a millisecond after the expiry"},
        {dateTime(2006, 6, 13), false, "the day after the expiry"},
    };
    for (const Case& c : cases) {
        open(0, false);
        theCombination.calcDate = dateTime(2001, 1, 1);
        // Set after the page is filled, since filling puts the expiry into the picker.
        page.picker = c.calc;
        page.messages.clear();
        EXPECT_EQ(validateLegPage(page), c.passes) << c.why;
        if (c.passes) {
            EXPECT_EQ(theCombination.calcDate.day, c.calc.day) << c.why;
            EXPECT_TRUE(page.messages.empty()) << c.why;
        } else {
            ASSERT_EQ(page.messages.size(), 1U) << c.why;
            EXPECT_EQ(page.messages[0].text, u"Дата расчета задана неверно!");
            EXPECT_EQ(theCombination.calcDate.year, 2001) << c.why << ": unchanged";
        }
    }
}

TEST_F(LegEditorTest, AFailedCheckKeepsWhatWasRead) {
    open(3, false);
    page.setText(kRowStrike[0], u"12000");
    // A decimal comma is not read as part of a number, so this price fails after the strikes have
    // passed. A bad strike, by contrast, leaves all strikes unread.
    type(2, u"1,5");
    EXPECT_FALSE(validateLegPage(page));
    EXPECT_EQ(theCombination.legStrike(1), 12000.0) << "strikes read before the failure stay";
    EXPECT_EQ(page.focus, kRowPrice[1]);
}

}  // namespace
}  // namespace velmora
