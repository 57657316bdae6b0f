/*
 * Operates the parameters page through its numbered controls and checks what a button press leaves
 * behind: stored settings, the values in calcParams(), a message box or an opened window. Both
 * buttons, 1005 for the results sheet and 1017 for the wizard, read and store the fields first and
 * open something only if the reading succeeds. Settings outlive a page, so a second newPage() in
 * one test plays the next start of the program and shows what the first page stored.
 */
#include "gui/app/parameters_page.h"

#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/widgets/dialog_builder.h"
#include "gui/widgets/up_down.h"
#include "inputs/calc_params.h"
#include "inputs/settings_store.h"
#include "settings/qt_text.h"
#include "support/gui_fixture.h"

namespace velmora {
namespace {

// `page` is null until newPage() is called, and the helpers below dereference it unchecked, so
// every test calls newPage() before using them.
class ParametersPageTest : public test::GuiTest {
protected:
    // A fresh page, as at the start of a run; the wizard button records its openings.
    ParametersPage& newPage() {
        // The new page is constructed before the assignment destroys the old one. References to
        // the old page's controls are then dangling, which is why edit() and expiryList() look the
        // control up at each call.
        page = std::make_unique<ParametersPage>();
        page->setWizardOpener([this](QWidget& owner) { wizardOwners.push_back(&owner); });
        page->show();
        page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        return *page;
    }

    QLineEdit& edit(int id) const { return *findControl<QLineEdit>(*page, id); }
    QComboBox& expiryList() const { return *findControl<QComboBox>(*page, 1003); }
    void click(int id) const {
        QTest::mouseClick(findControl<QPushButton>(*page, id), Qt::LeftButton);
    }

    // Types key by key, so the field's input filter applies; setText() goes past it, and tests use
    // that to put in text that could not be typed.
    static void retype(QLineEdit& field, const QString& text) {
        field.clear();
        QTest::keyClicks(&field, text);
    }

    // The fallback is a text that no test expects, so a missing setting cannot be taken for a
    // stored one.
    static QString stored(std::u16string_view name) {
        return toQString(readSetting(name, u"<none>"));
    }

    std::unique_ptr<ParametersPage> page;
    std::vector<QWidget*> wizardOwners;
};

TEST_F(ParametersPageTest, TheFirstRunShowsTheDefaultsAndTheFirstExpiry) {
    newPage();
    EXPECT_EQ(edit(1001).text(), "14300");
    EXPECT_EQ(edit(1002).text(), "0.07");
    EXPECT_EQ(edit(1004).text(), "0.3");
    EXPECT_EQ(edit(1008).text(), "1000");
    EXPECT_EQ(edit(1009).text(), "10");
    // Quarterly entries counted from the fixture's date: June, September and December 2006, then
    // March and June 2007.
    ASSERT_EQ(expiryList().count(), 5);
    EXPECT_EQ(expiryList().itemText(0), QStringLiteral("Июнь, 2006")) << "now is 14 March 2006";
    EXPECT_EQ(expiryList().itemText(4), QStringLiteral("Июнь, 2007"));
    EXPECT_EQ(expiryList().currentIndex(), 0);
    auto* spin = findControl<UpDownControl>(*page, 1011);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->buddy(), &edit(1009));
    EXPECT_EQ(spin->lower(), 1);
    EXPECT_EQ(spin->upper(), 50);
}

TEST_F(ParametersPageTest, TypedValuesAreStoredAndShownByTheNextPage) {
    newPage();
    retype(edit(1001), "15500");
    retype(edit(1002), "0.05");
    retype(edit(1004), "0.25");
    retype(edit(1008), "500");
    retype(edit(1009), "12");
    // Index 2 is December 2006. The setting holds the entry's text and not its index, so it can be
    // found again in a list that starts at another quarter.
    expiryList().setCurrentIndex(2);
    bool sheetOpened = false;
    expectModal([&](QDialog& sheet) {
        sheetOpened = true;
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Результаты вычислений"));
        EXPECT_EQ(sheet.parentWidget(), page.get()) << "owned by the page";
    });
    click(1005);
    EXPECT_TRUE(sheetOpened);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(calcParams().strikeStep, 500);
    EXPECT_EQ(stored(kSettingExpiry), QStringLiteral("Декабрь, 2006"));

    newPage();
    EXPECT_EQ(edit(1001).text(), "15500");
    EXPECT_EQ(edit(1002).text(), "0.05");
    EXPECT_EQ(edit(1004).text(), "0.25");
    EXPECT_EQ(edit(1008).text(), "500");
    EXPECT_EQ(edit(1009).text(), "12");
    EXPECT_EQ(expiryList().currentText(), QStringLiteral("Декабрь, 2006"));
}

// Each bad value is tried with both buttons, as both go through the same reading. The price is
// valid in every case, so the failure comes from the other field.
TEST_F(ParametersPageTest, EachFailureFocusesItsFieldShowsTheBoxAndOpensNothing) {
    const struct {
        int field;
        const char* text;
        int focused;
        const char* reason;
    } cases[] = {
        {1002, "0.07 ", 1002, "rate with a trailing blank"},
        {1004, "0,3", 1004, "volatility with a decimal comma"},
        {1009, "28", 1009, "28 strikes of 1000 do not fit under 14300"},
        {1008, "0", 1008, "a strike step of 0"},
    };
    for (const auto& c : cases) {
        for (const int button : {1005, 1017}) {
            // Reset on each pass, because the pass before already stored 14301; only this click
            // can turn "old" into it again.
            writeSetting(kSettingPrice, u"old");
            newPage();
            retype(edit(1001), "14301");
            retype(edit(c.field), QString::fromUtf8(c.text));
            // Puts the focus away from the field in error, so finding it there afterwards means
            // that the page moved it.
            edit(1001).setFocus();
            // Messages add up over the passes, so the check is for one more than before and not
            // for a total.
            const std::size_t before = messages().size();
            click(button);  // the fixture fails the test if a window opens
            ASSERT_EQ(messages().size(), before + 1) << c.reason;
            EXPECT_EQ(messages().back().text, QStringLiteral("Неправильно заданы параметры!"));
            EXPECT_EQ(messages().back().caption, QStringLiteral("Ошибка"));
            EXPECT_EQ(messages().back().owner, page.get());
            EXPECT_EQ(QApplication::focusWidget(), &edit(c.focused))
                << c.reason << ", button " << button;
            EXPECT_EQ(stored(kSettingPrice), "14301") << "the price was stored first";
            EXPECT_TRUE(wizardOwners.empty());
        }
    }
}

TEST_F(ParametersPageTest, TheWizardButtonOpensItsOpenerAfterASuccessfulRead) {
    newPage();
    click(1017);
    ASSERT_EQ(wizardOwners.size(), 1U);
    EXPECT_EQ(wizardOwners.front(), page.get());
    EXPECT_EQ(calcParams().price, 14300);
    EXPECT_TRUE(messages().empty());

    // An empty opener replaces the recording one; later tests use it to have button 1017 just read
    // and store.
    page->setWizardOpener({});
    click(1017);  // without an opener a successful read opens nothing
    EXPECT_TRUE(messages().empty());
}

// The search begins at entry 1, ignores letter case, accepts a prefix and reaches entry 0 last. So
// "Июнь" meets June 2007 at index 4 first, while "Июнь, 2006" does not match there and wraps round
// to 0. "Март, 2006" matches nothing, as the list's March is that of 2007, and the first entry is
// selected.
TEST_F(ParametersPageTest, TheStoredExpiryIsLookedUpLikeSelectString) {
    const struct {
        const char16_t* stored;
        int selected;
        const char* reason;
    } cases[] = {
        {u"", 0, "nothing stored: the first entry"},
        {u"Декабрь, 2006", 2, "still offered: selected again"},
        {u"декабрь", 2, "a prefix in another letter case"},
        {u"Июнь, 2006", 0, "the search wraps round to entry 0 last"},
        {u"Июнь", 4, "the search begins after entry 0"},
        {u"Март, 2006", 0, "a quarter that has passed: the first entry"},
    };
    for (const auto& c : cases) {
        writeSetting(kSettingExpiry, c.stored);
        newPage();
        EXPECT_EQ(expiryList().currentIndex(), c.selected) << c.reason;
    }
}

TEST_F(ParametersPageTest, TheSpinStepsTheCountBetweenOneAndFifty) {
    newPage();
    auto& spin = *findControl<UpDownControl>(*page, 1011);
    // Four steps from 48 give 49, 50, 50, 50: the count stops at the upper bound and does not
    // wrap. Below, three Down keys from 2 give 1, 1, 1, and they are sent to the edit, which
    // passes them on to its spin.
    edit(1009).setText("48");
    for (int i = 0; i < 4; ++i) {
        spin.step(1);
    }
    EXPECT_EQ(edit(1009).text(), "50");
    edit(1009).setText("2");
    edit(1009).setFocus();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&edit(1009), Qt::Key_Down);
    }
    EXPECT_EQ(edit(1009).text(), "1");
}

TEST_F(ParametersPageTest, TheCountTakesDigitsOnlyAndReadsATypedSixty) {
    newPage();
    retype(edit(1009), "6x0-");
    EXPECT_EQ(edit(1009).text(), "60");
    QApplication::clipboard()->setText("7y");
    // Moves the cursor to the end with nothing selected, so an accepted paste would add to the 60.
    // The text is refused whole: its digit is not picked out to make 607.
    edit(1009).end(false);
    edit(1009).paste();
    EXPECT_EQ(edit(1009).text(), "60") << "a paste with a letter changes nothing";

    // Makes room for 60 strikes at the step of 1000; at the default price even 28 are refused.
    retype(edit(1001), "100000");
    page->setWizardOpener({});
    click(1017);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(calcParams().strikeCount, 60) << "above the spin's range, read as typed";
}

TEST_F(ParametersPageTest, OnlyTheFirst31UnitsOfAFieldAreReadAndStored) {
    newPage();
    // 5 + 35 = 40 units, of which 31 are stored. The rate below has 3 + 40 = 43 and is cut to the
    // same length.
    const QString longPrice = QStringLiteral("14300") + QString(35, u'7');
    edit(1001).setText(longPrice);
    edit(1002).setText(QStringLiteral("0.0") + QString(40, u'1'));
    page->setWizardOpener({});
    click(1017);
    EXPECT_EQ(stored(kSettingPrice), longPrice.left(31));
    EXPECT_EQ(stored(kSettingRate).size(), 31);
    EXPECT_EQ(calcParams().price, INT32_MAX) << "the 31 digits saturate";
}

// A 31-unit cut through a surrogate pair keeps its lone first half, and the next start shows the
// same 31 units; a leading U+FEFF or U+FFFE is kept as typed.
TEST_F(ParametersPageTest, ACutThroughAPairAndLeadingMarksComeBackAsStored) {
    newPage();
    // 30 digits and a pair of two units make 32, so the cut at 31 falls between the halves of the
    // pair.
    const QString cutPair = QString(30, u'1') + QString::fromUcs4(U"\U0001F600");
    edit(1001).setText(cutPair);
    // setText() is needed for these marks, since the count field takes only digits when typed
    // into.
    edit(1008).setText(QStringLiteral("\uFEFF1000"));
    edit(1009).setText(QStringLiteral("\uFFFE10"));
    page->setWizardOpener({});
    click(1017);
    // The refusal comes after the texts were stored, so the next page still shows all three.
    EXPECT_EQ(messages().size(), 1u) << "the step reads as 0 with a mark before its digits";
    newPage();
    EXPECT_EQ(edit(1001).text(), cutPair.left(31));
    EXPECT_EQ(edit(1008).text(), QStringLiteral("\uFEFF1000"));
    EXPECT_EQ(edit(1009).text(), QStringLiteral("\uFFFE10"));
}

}  // namespace
}  // namespace velmora
