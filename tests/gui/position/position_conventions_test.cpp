// The window's conventions on its real widgets: rates and volatilities read and typed in percent
// while the file keeps fractions, a percent far from the usual ones asked about before it is
// taken (nothing typed lost when it is corrected), the columns naming their units, and a new
// leg entered at its fair value, kept when the market moves and saved.
#include <charconv>
#include <cmath>
#include <random>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QUndoStack>

#include "gui/position/greeks/greeks_tab.h"
#include "gui/position/legs/leg_edit.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/panels/market_panel.h"
#include "gui/position/panels/position_curves.h"
#include "gui/position/shared/position_figures.h"
#include "gui/position/shared/position_texts.h"
#include "gui/position/window/position_actions.h"
#include "position/engine.h"
#include "position/fair_entry.h"
#include "position/position_file.h"
#include "position_window_fixture.h"
#include "support/event_waits.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

using test::PositionWindowTest;

QModelIndex cell(PositionWindow& window, int row, LegColumn column) {
    return window.legsModel().index(row, static_cast<int>(column));
}

QString shownIn(PositionWindow& window, int row, LegColumn column) {
    return cell(window, row, column).data(Qt::DisplayRole).toString();
}

// Types `text` into a cell as a user does: F2, the text, Enter.
void typeIntoCell(PositionWindow& window, int row, LegColumn column, const QString& text) {
    LegsTable& table = window.legsTable();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    table.setFocus();
    table.setCurrentIndex(cell(window, row, column));
    QTest::keyClick(&table, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "F2 opened no editor";
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(test::runPendingEvents());
    window.refreshNow();
}

// Types into a market field and leaves it with Enter.
void typeIntoField(QLineEdit& field, const QString& text) {
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, text);
    QTest::keyClick(&field, Qt::Key_Return);
}

// Answers the question about an unusual percent with "keep" or "correct", after checking that
// it names the value as typed.
auto answerPercent(const QString& named, const char* button, bool* asked) {
    return [named, button, asked](QDialog& dialog) {
        auto* question = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->text().contains(named)) << question->text().toStdString();
        auto* chosen = dialog.findChild<QAbstractButton*>(QString::fromUtf8(button));
        ASSERT_NE(chosen, nullptr);
        *asked = true;
        chosen->click();
    };
}

Position readBack(const QString& path) {
    Position read;
    std::vector<std::u16string> messages;
    EXPECT_TRUE(readPositionFile(path.toStdString(), read, messages));
    return read;
}

// Every fraction of up to a field's twelve significant digits shown as a percent reads back to
// its own bits, over a large table of sizes and digits; one with more shows twelve, without the
// tail of a computation's rounding; a typed percent is the double of its decimal moved two
// places, exponent or not.
TEST(PercentTexts, ReadBackToTheSameFraction) {
    std::mt19937_64 random(20250120);
    std::uniform_real_distribution<double> digits(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 4);
    std::uniform_int_distribution<int> significant(1, 12);
    for (int i = 0; i < 200000; ++i) {
        char text[40];
        const auto written = std::to_chars(text, text + sizeof text,
                                           digits(random) * std::pow(10.0, exponent(random)),
                                           std::chars_format::scientific, significant(random) - 1);
        double fraction = 0.0;
        std::from_chars(text, written.ptr, fraction);
        const QString shown = percentNumber(fraction);
        const std::optional<double> back = readTypedPercent(shown);
        ASSERT_TRUE(back && test::sameBits(*back, fraction))
            << fraction << " shown " << shown.toStdString();
    }
    const std::pair<const char*, double> typed[] = {
        {"7", 0.07},      {"1.1", 0.011}, {"0.7", 0.007}, {" 28.5 ", 0.285},
        {"-0.5", -0.005}, {"7e1", 0.7},   {"1E-3", 1e-5}, {"+12.25", 0.1225},
    };
    for (const auto& [text, fraction] : typed) {
        EXPECT_EQ(readTypedPercent(QString::fromUtf8(text)), fraction) << text;
    }
    EXPECT_EQ(percentNumber(0.07), QStringLiteral("7"));
    EXPECT_EQ(percentNumber(0.285), QStringLiteral("28.5"));
    EXPECT_EQ(percentNumber(1e-5), QStringLiteral("0.001"));
    EXPECT_EQ(percentNumber(12.0), QStringLiteral("1200"));
    EXPECT_EQ(percentNumber(0.27999999999999997), QStringLiteral("28"));
    EXPECT_FALSE(readTypedPercent(QStringLiteral("7 %")));
    EXPECT_FALSE(readTypedPercent(QStringLiteral("0,07")));
}

TEST_F(PositionWindowTest, RatesAndVolatilitiesAreShownAndTypedInPercent) {
    PositionWindow& window = shown(example(QStringLiteral("ratio-spread.json")));
    MarketPanel& market = window.marketPanel();
    const auto kept = [&window]() -> const Market& { return window.document().position().market; };
    EXPECT_EQ(market.rateEdit().text(), QStringLiteral("7"));
    EXPECT_EQ(market.volatilityEdit(0).text(), QStringLiteral("30"));
    EXPECT_EQ(shownIn(window, 1, LegColumn::volatility), QStringLiteral("32")) << "0.32 own";

    typeIntoField(market.rateEdit(), QStringLiteral("1.1"));
    EXPECT_EQ(kept().rate, 0.011) << "the double of 0.011, which 1.1 / 100 is not";
    typeIntoField(market.volatilityEdit(0), QStringLiteral("28.5"));
    EXPECT_EQ(kept().expiries[0].volatility, 0.285);
    typeIntoCell(window, 1, LegColumn::volatility, QStringLiteral("33.1"));
    EXPECT_EQ(window.document().position().legs[1].volatility, 0.331);
    EXPECT_EQ(shownIn(window, 1, LegColumn::volatility), QStringLiteral("33.1"));

    // The implied volatility of the first leg's entry, in percent with one decimal.
    const double implied =
        *legFigures(*window.curves().engine(), kept().now)->front().entryVolatility;
    EXPECT_EQ(shownIn(window, 0, LegColumn::impliedVolatility),
              QString::number(implied * 100.0, 'f', 1));
    const QString path = file(QStringLiteral("percent.json"));
    ASSERT_TRUE(window.files().saveTo(path));
    EXPECT_EQ(readBack(path).market.rate, 0.011) << "the file keeps fractions";
}

// A rate of 0.07 typed by a hand used to fractions, or a volatility of 3000: asked about, named
// as typed; corrected, the typed text stays to be fixed and nothing changes; kept, it is taken.
TEST_F(PositionWindowTest, AnUnusualPercentIsAskedAboutBeforeItIsTaken) {
    PositionWindow& window = shown(example(QStringLiteral("ratio-spread.json")));
    MarketPanel& market = window.marketPanel();
    bool asked = false;
    expectModal(answerPercent(QStringLiteral("Ставка: 0.07 %"), "correct", &asked));
    typeIntoField(market.rateEdit(), QStringLiteral("0.07"));
    EXPECT_TRUE(asked);
    EXPECT_EQ(window.document().position().market.rate, 0.07) << "7 % kept";
    EXPECT_EQ(market.rateEdit().text(), QStringLiteral("0.07")) << "the typed text, to correct";
    EXPECT_EQ(window.document().undoStack().count(), 0);

    asked = false;
    expectModal(answerPercent(QStringLiteral("700 %"), "keep", &asked));
    typeIntoField(market.rateEdit(), QStringLiteral("700"));
    EXPECT_TRUE(asked);
    EXPECT_EQ(window.document().position().market.rate, 7.0) << "meant, and taken";

    asked = false;
    expectModal(answerPercent(QStringLiteral("Волатильность ноги 2: 0.3 %"), "correct", &asked));
    typeIntoCell(window, 1, LegColumn::volatility, QStringLiteral("0.3"));
    ASSERT_TRUE(test::waitUntil([&] { return asked; }));
    // The cell's editor opens again with the typed text.
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        editor = window.legsTable().findChild<QLineEdit*>();
        return editor != nullptr && editor->isVisible();
    }));
    EXPECT_EQ(editor->text(), QStringLiteral("0.3"));
    EXPECT_EQ(window.document().position().legs[1].volatility, 0.32);
    QTest::keyClick(editor, Qt::Key_Escape);

    asked = false;
    expectModal(answerPercent(QStringLiteral("3000 %"), "keep", &asked));
    typeIntoCell(window, 1, LegColumn::volatility, QStringLiteral("3000"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return asked && window.document().position().legs[1].volatility == 30.0; }));

    // A usual value asks nothing.
    typeIntoField(market.rateEdit(), QStringLiteral("5"));
    EXPECT_EQ(window.document().position().market.rate, 0.05);
}

TEST_F(PositionWindowTest, TheLegsColumnsNameTheirUnits) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    const auto header = [&](LegColumn column) {
        return window.legsModel()
            .headerData(static_cast<int>(column), Qt::Horizontal, Qt::DisplayRole)
            .toString();
    };
    EXPECT_EQ(header(LegColumn::entry), QStringLiteral("Цена входа, пт"));
    EXPECT_EQ(header(LegColumn::volatility), QStringLiteral("Волат., %"));
    EXPECT_EQ(header(LegColumn::delta), QStringLiteral("Дельта, конт."));
    EXPECT_EQ(header(LegColumn::gamma), QStringLiteral("Гамма, конт./пт"));
    EXPECT_EQ(header(LegColumn::theta), QStringLiteral("Тета, д.е./день"));
    EXPECT_EQ(header(LegColumn::vega), QStringLiteral("Вега, д.е./1%"));

    // A price clicked on the "Греки" tab: its four greeks in the status line, with their units.
    Q_EMIT window.greeksTab().priceClicked(14300);
    const QString status = window.statusText();
    for (const char* unit :
         {" конт., гамма ", " конт./пт, тета ", " д.е./день, вега ", " д.е./1%"}) {
        EXPECT_TRUE(status.contains(QString::fromUtf8(unit))) << status.toStdString();
    }
}

// The leg added to the calendar starts at its fair value as if typed: the price stays when the
// futures price moves (the trade's profit shows), follows the leg while it is being set up (a new
// strike right after adding), and is saved. A file's leg without an entry still follows the
// market and is saved without one.
TEST_F(PositionWindowTest, ANewLegIsEnteredAtItsFairValueAndKeepsIt) {
    PositionWindow& window = shown(example(QStringLiteral("ratio-spread.json")));
    const auto legs = [&] { return window.document().position().legs; };
    window.actions().addLeg->trigger();
    window.refreshNow();
    ASSERT_EQ(legs().size(), 3U);
    const PositionLeg added = legs()[2];
    ASSERT_TRUE(added.entry.has_value());
    const double fair = *fairEntry(window.document().position(), added);
    EXPECT_NEAR(*added.entry, fair, 0.05) << "at a tenth of a point at 14000";
    EXPECT_EQ(shownIn(window, 2, LegColumn::entry), QString::number(*added.entry, 'g', 17))
        << "shown as typed";
    EXPECT_FALSE(cell(window, 2, LegColumn::entry).data(Qt::ForegroundRole).isValid())
        << "not grey: the leg's own";

    typeIntoCell(window, 2, LegColumn::strike, QStringLiteral("15000"));
    const double atNewStrike = *legs()[2].entry;
    EXPECT_EQ(atNewStrike, *typedFairEntry(window.document().position(), legs()[2]));
    EXPECT_LT(atNewStrike, *added.entry) << "a call further out is cheaper";

    const double blank = window.curves().engine()->legs()[1].entry;  // the file's leg, no entry
    typeIntoField(window.marketPanel().priceEdit(1), QStringLiteral("15500"));
    window.refreshNow();
    EXPECT_EQ(*legs()[2].entry, atNewStrike) << "the trade keeps its price";
    EXPECT_GT(window.curves().engine()->legs()[1].entry, blank) << "a blank entry follows";
    typeIntoCell(window, 2, LegColumn::strike, QStringLiteral("15500"));
    EXPECT_EQ(*legs()[2].entry, atNewStrike) << "a strike changed after the market moved";

    const QString path = file(QStringLiteral("added.json"));
    ASSERT_TRUE(window.files().saveTo(path));
    const Position saved = readBack(path);
    EXPECT_EQ(saved.legs[2].entry, atNewStrike);
    EXPECT_FALSE(saved.legs[1].entry.has_value()) << "the file's leg as it was";
}

}  // namespace
}  // namespace velmora
