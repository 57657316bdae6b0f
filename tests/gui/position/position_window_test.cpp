// The position window on its real widgets: a cell typed and taken, undone and redone; a value
// refused with its message while the cell keeps its last good value; the market's fields; the
// scenario's date; files saved and opened again to the same bits; the question before unsaved
// changes are lost; a file that cannot be read; and the keyboard alone.
#include <functional>
#include <tuple>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QUndoStack>

#include "gui/position/legs/legs_model.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/panels/market_panel.h"
#include "gui/position/panels/scenario_panel.h"
#include "gui/position/panels/summary_form.h"
#include "gui/position/shared/position_texts.h"
#include "position/dates.h"
#include "position/position_analysis.h"
#include "position/position_file.h"
#include "position_window_fixture.h"
#include "settings/qt_text.h"
#include "strategy/analysis_text.h"
#include "support/same_bits.h"
#include "support/time_builders.h"

namespace velmora {
namespace {

using test::PositionWindowTest;

// Drives the position window through keys, widget signals and actions, then reads the outcome back
// from the document, the legs model, the curves and the summary. An edit passes from a cell or
// field to the document as a step on its undo stack, and a refused one leaves a message and no
// step. Curves are read after refreshNow, and a changed summary after finishSummary as well. Whole
// positions are compared through the text that positionText makes of them, so one string
// comparison covers the legs and the market together. A question that will block the call has its
// answer registered with expectModal beforehand.
std::string textOf(const Position& position) {
    return positionText(position);
}

// Reads the file itself and not the window's document, so a test sees what was really written. A
// failed read is recorded without stopping the test, and whatever `read` then holds is returned.
Position readBack(const QString& path) {
    Position read;
    std::vector<std::u16string> messages;
    EXPECT_TRUE(readPositionFile(path.toStdString(), read, messages));
    return read;
}

// The enumerator's value is the model's column number. The index is made afresh for each use,
// because adding, moving or removing a leg can leave an older one pointing at another row.
QModelIndex cell(PositionWindow& window, int row, LegColumn column) {
    return window.legsModel().index(row, static_cast<int>(column));
}

// Types `text` into the current cell of the table as a user does and presses Enter.
void typeIntoCell(PositionWindow& window, int row, LegColumn column, const QString& text) {
    // The ASSERTs below leave this helper but not the test that called it; the caller goes on and
    // fails at its own checks.
    LegsTable& table = window.legsTable();
    window.activateWindow();  // a question answered before may have taken it
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    table.setFocus();
    // F2 edits the current cell, so the cell is made current before the key is sent.
    table.setCurrentIndex(cell(window, row, column));
    QTest::keyClick(&table, Qt::Key_F2);
    // An opened editor takes the focus, which is how it is found. If F2 opened nothing, the focus
    // is still on the table and the cast gives null.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "F2 opened no editor";
    // The editor opens with the cell's present text; selecting it makes the typed text replace it
    // and not join it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the editor's Enter commits from the event loop
    // The edit is in the document by now; this brings the curves up to date before the caller
    // looks at them.
    window.refreshNow();
}

// Answers the question about unsaved changes with the button of that name.
auto answer(const QString& button) {
    // `button` is the object name given to findChild, not the caption the user sees. It is
    // captured by value because the returned function runs later, when the dialog is up and the
    // argument is gone.
    return [button](QDialog& dialog) {
        // Another dialog, such as one that asks for a file name, would fail here and not be
        // answered by mistake.
        auto* question = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(question, nullptr) << "not the question about unsaved changes";
        EXPECT_TRUE(question->text().startsWith(QStringLiteral("Сохранить изменения")));
        auto* chosen = dialog.findChild<QAbstractButton*>(button);
        ASSERT_NE(chosen, nullptr);
        // The click ends the dialog's own event loop, and so lets the call that raised the
        // question return.
        chosen->click();
    };
}

// One edit is followed there and back: the typed strike, undo to the exact text of the opened
// file, and redo to the same curve. The modified flag has to follow the undo stack's clean state,
// so undoing the single edit turns it off again.
TEST_F(PositionWindowTest, ATypedCellIsTakenAndUndoneAndRedone) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    const std::string opened = textOf(window.document().position());
    EXPECT_FALSE(window.isWindowModified());
    // "[*]" is Qt's place for the modified mark. windowTitle() returns it unreplaced, so this text
    // is the same whether or not there are unsaved changes.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("calendar.json[*] — Velmora"));

    typeIntoCell(window, 0, LegColumn::strike, QStringLiteral("14500"));
    EXPECT_EQ(window.document().position().legs[0].strike, 14500.0);
    EXPECT_EQ(window.legsTable().currentIndex().row(), 1) << "Enter moves down";
    EXPECT_TRUE(window.isWindowModified());
    // A copy, since undo and redo below compute the window's curve anew.
    const std::vector<PayoffPoint> edited = window.curves().expiryCurve();

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    window.refreshNow();
    EXPECT_EQ(textOf(window.document().position()), opened);
    EXPECT_FALSE(window.isWindowModified()) << "undone to the file's state";
    EXPECT_NE(window.curves().expiryCurve().size(), 0U);

    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    window.refreshNow();
    EXPECT_EQ(window.document().position().legs[0].strike, 14500.0);
    // The sizes are settled first, so the loop cannot index past the end of either curve.
    ASSERT_EQ(window.curves().expiryCurve().size(), edited.size());
    for (std::size_t i = 0; i < edited.size(); ++i) {
        // Redo restores the same inputs, so the curve has to match to the bit; a tolerance would
        // hide a value that came back slightly changed.
        EXPECT_TRUE(test::sameBits(window.curves().expiryCurve()[i].y, edited[i].y));
    }
}

// Each refused text leaves the leg as it was, marks its cell and says why under the table.
TEST_F(PositionWindowTest, ARefusedCellKeepsItsValueAndSaysWhy) {
    // `text` is what is typed, and `says` is a part of the message that must appear. It is looked
    // for anywhere in the text, so a case can give just the telling words.
    struct Case {
        LegColumn column;
        const char* text;
        const char* says;
    };
    // The texts fail for different reasons: no number at all, a number of the wrong sign, zero
    // where a count is needed, a fraction where a whole number is needed, and a value past the
    // limit. "1e999" looks like a number but is beyond the largest double, about 1.8e308, so it is
    // refused as if it were none.
    const Case cases[] = {
        {LegColumn::strike, "abc", "Страйк «abc»: нужно число"},
        {LegColumn::strike, "-5", "Страйк «-5»: нужно положительное число"},
        {LegColumn::strike, "14,000", "нужно число"},  // '.' is the decimal point
        {LegColumn::quantity, "0", "кроме 0"},
        {LegColumn::quantity, "2.5", "нужно целое число"},
        {LegColumn::quantity, "2000000", "до 1000000"},
        {LegColumn::entry, "-1", "Цена входа «-1»"},
        {LegColumn::volatility, "1e999", "нужно число"},
    };
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    const std::string before = textOf(window.document().position());
    // The cases share one window on purpose: each new refusal has to move the mark and the message
    // on from the one before.
    for (const Case& c : cases) {
        typeIntoCell(window, 0, c.column, QString::fromUtf8(c.text));
        EXPECT_EQ(textOf(window.document().position()), before) << c.text;
        EXPECT_TRUE(window.legsProblem().contains(QString::fromUtf8(c.says)))
            << c.text << ": " << window.legsProblem().toStdString();
        const std::optional<QModelIndex> marked = window.legsModel().refusedCell();
        // Stops here if nothing is marked, as the lines below dereference the index.
        ASSERT_TRUE(marked.has_value()) << c.text;
        EXPECT_EQ(marked->column(), static_cast<int>(c.column));
        // An invalid QVariant is what a model returns for a role it has no value for, so a
        // difference means that a background is set.
        EXPECT_NE(marked->data(Qt::BackgroundRole), QVariant()) << "the cell is marked";
        EXPECT_EQ(window.legsTable().currentIndex().row(), 0) << "Enter stays on a refused cell";
    }
    // A refused text must not push a command; otherwise Ctrl+Z would have steps that change
    // nothing.
    EXPECT_EQ(window.document().undoStack().count(), 0);
    // The last refusal was in the volatility column. A good value in the quantity column clears
    // it, so the message does not wait for the same cell to be fixed.
    typeIntoCell(window, 0, LegColumn::quantity, QStringLiteral("-2"));
    EXPECT_EQ(window.document().position().legs[0].quantity, -2);
    EXPECT_EQ(window.legsProblem(), QString()) << "a value taken clears the message";
    EXPECT_FALSE(window.legsModel().refusedCell());
}

// A refused cell's mark and message go once the cell is fixed or cleared, its leg removed, an edit
// undone or another position opened.
TEST_F(PositionWindowTest, ARefusedMarkClearsWhenTheCellIsFixedDeletedUndoneOrReplaced) {
    // `refused` is typed into the cell at `row` and `column` to set the mark, and `clear` is the
    // action that must remove it. std::function lets a plain lambda and the closures made by
    // `press` stand in one array.
    struct Case {
        const char* name;
        int row;
        LegColumn column;
        const char* refused;
        std::function<void(PositionWindow&)> clear;
    };
    // Builds an action that sends one key to the table and refreshes the window. The key and
    // modifiers are captured by value because the action runs long after `press` has returned.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [key, modifiers](PositionWindow& w) {
            QTest::keyClick(&w.legsTable(), key, modifiers);
            w.refreshNow();
        };
    };
    // The undone edit is the quantity of row 0 while the refused cell is in row 1, so undo has to
    // clear a mark on a leg it does not touch. Removing the leg in row 1 takes away the marked row
    // itself.
    const Case cases[] = {
        {"typed again", 0, LegColumn::strike, "abc",
         [](PositionWindow& w) { typeIntoCell(w, 0, LegColumn::strike, QStringLiteral("14100")); }},
        {"cleared", 0, LegColumn::entry, "-1", press(Qt::Key_Delete, Qt::NoModifier)},
        {"its leg removed", 1, LegColumn::strike, "abc",
         press(Qt::Key_Delete, Qt::ControlModifier)},
        {"an edit undone", 1, LegColumn::quantity, "0", press(Qt::Key_Z, Qt::ControlModifier)},
        {"another position", 0, LegColumn::strike, "-5", press(Qt::Key_N, Qt::ControlModifier)},
    };
    for (const Case& c : cases) {
        PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
        // Gives the undo case a step to take back; a refused text alone leaves the stack empty.
        typeIntoCell(window, 0, LegColumn::quantity, QStringLiteral("-2"));
        window.document().markSaved(window.document().path());  // an undo left, nothing to ask
        typeIntoCell(window, c.row, c.column, QString::fromUtf8(c.refused));
        // Without a mark and a message to begin with, the checks after `clear` would pass and
        // prove nothing.
        ASSERT_TRUE(window.legsModel().refusedCell().has_value()) << c.name;
        ASSERT_FALSE(window.legsProblem().isEmpty()) << c.name;
        c.clear(window);
        EXPECT_FALSE(window.legsModel().refusedCell().has_value()) << c.name;
        EXPECT_EQ(window.legsProblem(), QString()) << c.name;
        // The number of rows differs by case, for instance one leg after the removal from two, so
        // the model is asked for it after the action.
        for (int row = 0; row < window.legsModel().rowCount(); ++row) {
            // The background is compared with that of the kind cell in the same row and not with
            // "none", so a colour shared by the whole row is not taken for a mark.
            EXPECT_EQ(cell(window, row, c.column).data(Qt::BackgroundRole),
                      cell(window, row, LegColumn::kind).data(Qt::BackgroundRole))
                << c.name << ", row " << row << ": no cell marked";
        }
        // The next case then starts without this one's undo steps, mark or path. The reference
        // `window` is dead from here on, and TearDown calls destroyPositionWindow once more after
        // the last case.
        destroyPositionWindow();
    }
}

// The panel's fields show the document's values: a good entry becomes an undoable edit, a bad one
// puts the old value back into the field with a message, and undo changes the field along with the
// document.
TEST_F(PositionWindowTest, TheMarketsFieldsEditThroughTheUndoStack) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    MarketPanel& market = window.marketPanel();
    market.rateEdit().setText(QStringLiteral("abc"));
    // setText does not emit editingFinished, which Qt sends when the user presses Enter or leaves
    // the field, so it is emitted by hand.
    Q_EMIT market.rateEdit().editingFinished();
    // The document keeps the rate as a fraction and the field shows it in per cent: 0.07 is "7".
    EXPECT_EQ(window.document().position().market.rate, 0.07);
    EXPECT_EQ(market.rateEdit().text(), QStringLiteral("7")) << "the last good value again, in %";
    EXPECT_TRUE(market.problem().startsWith(QStringLiteral("Ставка «abc»")));

    market.priceEdit(1).setText(QStringLiteral("14600"));
    Q_EMIT market.priceEdit(1).editingFinished();
    // A row of the panel and an entry of market.expiries share the same index, here 1.
    EXPECT_EQ(window.document().position().market.expiries[1].futuresPrice, 14600.0);
    EXPECT_EQ(market.problem(), QString());
    // No refreshNow follows: the document and the field must both be back as soon as the action
    // has run.
    window.actions().undo->trigger();
    EXPECT_EQ(window.document().position().market.expiries[1].futuresPrice, 14450.0);
    EXPECT_EQ(market.priceEdit(1).text(), QStringLiteral("14450"));

    // A "now" after the front expiry would leave the first leg expired: refused, "now" kept.
    market.nowEdit().setDateTime(QDateTime(QDate(2025, 4, 1), QTime(10, 0)));
    Q_EMIT market.nowEdit().editingFinished();
    EXPECT_TRUE(market.problem().contains(QStringLiteral("Нога 1, экспирация")))
        << market.problem().toStdString();
    // The refused date was in April, so a month of 1 shows that the document still has its own
    // January date.
    EXPECT_EQ(window.document().position().market.now.month, 1);
}

// The Рынок dock lists the market's expiries whatever their number, each with its smile, and
// scrolls once they pass its height; the option style is a list that edits through the undo
// stack, and the summary's premium line says what it means.
TEST_F(PositionWindowTest, TheMarketDockListsEveryExpiryItsSmileAndTheStyle) {
    std::string expiries;
    // Builds 24 weekly expiries from 24 January 2025 to 4 July 2025. The comma goes before each
    // entry but the first, since JSON allows none after the last. Week 2, 7 February, is the one
    // with a smile, given as three points.
    for (int week = 0; week < 24; ++week) {
        const SYSTEMTIME date = *daysLater(test::dateTime(2025, 1, 24), 7 * week);
        expiries += std::string(week == 0 ? "" : ",") + R"({"date": ")" + isoDate(date) + "\"" +
                    (week == 2 ? R"(, "smile": {"fit": "points", "k": [-0.1, 0, 0.1],
                                   "w": [0.006, 0.005, 0.0055]})"
                               : "") +
                    "}";
    }
    const QString many = file(QStringLiteral("weeks.json"));
    QFile out(many);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write((R"({"format": "velmora-position", "version": 2, "now": "2025-01-20T10:00:00",
        "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3, "expiries": [)" +
               expiries +
               R"(], "legs": [{"kind": "call", "expiry": "2025-01-24", "strike": 14300,
        "quantity": 1, "entry": 120}]})")
                  .c_str());
    // Closing writes out what QFile still buffers; the window opens the same path next and has to
    // find the whole text.
    out.close();
    PositionWindow& window = shown(many);
    MarketPanel& market = window.marketPanel();
    ASSERT_EQ(market.expiryCount(), 24);
    // The expiries in the file carry no price of their own, so the last row shows the common
    // futuresPrice of 14300.
    EXPECT_EQ(market.priceEdit(23).text(), QStringLiteral("14300"));
    // isHidden tells whether the widget itself was hidden; a row that is merely scrolled out of
    // view does not count.
    EXPECT_FALSE(market.priceEdit(23).isHidden());
    // The count in brackets is the number of points in the smile, three for week 2. Week 3 has no
    // smile and shows a dash.
    EXPECT_EQ(market.smileLabel(2).text(), QStringLiteral("по точкам (3)"));
    EXPECT_EQ(market.smileLabel(3).text(), QStringLiteral("—"));
    auto* scroll = market.findChild<QScrollArea*>(QStringLiteral("expiries"));
    ASSERT_NE(scroll, nullptr);
    // A scroll bar's maximum stays 0 while the content fits its viewport, so a larger value means
    // that the rows are taller than the space for them.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "24 rows scroll in the dock";
    market.volatilityEdit(20).setText(QStringLiteral("25"));
    Q_EMIT market.volatilityEdit(20).editingFinished();
    // Typed as 25 per cent and kept as the fraction 0.25.
    EXPECT_EQ(window.document().position().market.expiries[20].volatility, 0.25);
    window.actions().undo->trigger();  // nothing left to ask about before the next file

    // Opened in the same window, so the panel has to shrink from 24 rows to 4. Row index 4 is the
    // first one past the new market; its widget still exists and is hidden.
    ASSERT_TRUE(openPositionFile(example(QStringLiteral("weekly-margined.json"))));
    window.refreshNow();
    // The summary is completed apart from the refresh, so its values are read after this call.
    window.finishSummary();
    EXPECT_EQ(market.expiryCount(), 4);
    EXPECT_TRUE(market.priceEdit(4).isHidden()) << "the rows past the market's are not shown";
    EXPECT_EQ(market.smileLabel(3).text(), QStringLiteral("SVI"));
    EXPECT_EQ(market.styleList().currentText(), QStringLiteral("Маржируемые"));
    EXPECT_TRUE(window.summary()
                    .value(QStringLiteral("Премия"))
                    .startsWith(QStringLiteral("не уплачивается (маржируемые), вход ")))
        << window.summary().value(QStringLiteral("Премия")).toStdString();
    market.styleList().setCurrentIndex(0);
    // QComboBox emits `activated` for a user's choice and not for setCurrentIndex, so the signal
    // is sent by hand. Index 0 is the premium style and index 1 the margined one.
    Q_EMIT market.styleList().activated(0);
    EXPECT_EQ(window.document().position().market.style, OptionStyle::premium);
    window.refreshNow();
    window.finishSummary();
    EXPECT_TRUE(
        window.summary().value(QStringLiteral("Премия")).endsWith(QStringLiteral("уплачено")));
    window.actions().undo->trigger();
    EXPECT_EQ(window.document().position().market.style, OptionStyle::margined);
    // The list must follow the undo too, or it would show a style that the document no longer has.
    EXPECT_EQ(market.styleList().currentIndex(), 1);
}

// Moving the scenario's date has to change the date curve and the summary while the curves for now
// and for expiry stay put. The slider is tried at both of its ends.
TEST_F(PositionWindowTest, TheDateSliderMovesTheDateCurveAndTheSummary) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    ScenarioPanel& scenario = window.scenarioPanel();
    // Both are copies, because they are compared with the curves after later refreshes.
    const std::vector<PayoffPoint> now = window.curves().nowCurve();
    const std::vector<PayoffPoint> expiry = window.curves().expiryCurve();
    scenario.dateSlider().setValue(0);
    window.refreshNow();
    window.finishSummary();
    EXPECT_EQ(window.summary().value(QStringLiteral("Дата оценки")), QStringLiteral("сейчас"));
    const std::vector<PayoffPoint>& atNow = window.curves().dateCurve();
    ASSERT_EQ(atNow.size(), now.size());
    // With the date at "now" the two curves price the same moment, so their middle points must
    // agree to the bit.
    EXPECT_TRUE(test::sameBits(atNow[atNow.size() / 2].y, now[now.size() / 2].y));

    // End takes a QSlider to its maximum, which stands for the expiry of the last leg.
    QTest::keyClick(&scenario.dateSlider(), Qt::Key_End);
    window.refreshNow();
    window.finishSummary();
    EXPECT_EQ(scenario.dateEdit().date(), QDate(2025, 6, 12)) << "the last leg's expiry";
    EXPECT_EQ(window.summary().value(QStringLiteral("Дата оценки")), QStringLiteral("12.06.2025"));
    EXPECT_EQ(window.curves().nowCurve().size(), now.size());
    EXPECT_TRUE(test::sameBits(window.curves().expiryCurve()[5].y, expiry[5].y))
        << "a date step leaves the other curves";
    EXPECT_FALSE(window.summary().value(QStringLiteral("Безубыточность")).isEmpty());
}

// A month before its expiry a bought call spread holds its loss from the range start and its
// profit without end; the summary names the stretches and that both lie beyond the chart.
TEST_F(PositionWindowTest, TheSummaryNamesAStretchAndAnExtremeBeyondTheChart) {
    const QString path = file(QStringLiteral("spread.json"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // A call bought at 14000 and one sold at 15000 with the same expiry. The expiries are named by
    // the legs alone, and futuresPrice and volatility are given once for the whole market.
    out.write(R"({"format": "velmora-position", "version": 1, "now": "2025-01-20T10:00:00",
      "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3,
      "legs": [{ "kind": "call", "expiry": "2025-06-12", "strike": 14000, "quantity": 1 },
               { "kind": "call", "expiry": "2025-06-12", "strike": 15000, "quantity": -1 }]})");
    out.close();
    PositionWindow& window = shown(path);
    window.scenarioPanel().dateEdit().setDate(QDate(2025, 2, 20));
    window.refreshNow();
    window.finishSummary();
    ASSERT_EQ(window.summary().value(QStringLiteral("Дата оценки")), QStringLiteral("20.02.2025"));
    // The expected texts are built from an analysis made here with the window's own engine and
    // date. The test then checks the wording and the numbers shown without fixing amounts that
    // depend on the pricing.
    const PositionAnalysis analysis =
        *analysePosition(*window.curves().engine(), window.curves().date());
    const ProfitExtreme& profit = analysis.payoff.maxProfit;
    const ProfitExtreme& loss = analysis.payoff.maxLoss;
    // These four conditions make the case what it is: the profit holds from a price upwards, the
    // loss up to a price, and both prices lie outside the chart. If one failed, the texts expected
    // below would be the wrong ones to ask for.
    ASSERT_EQ(extremePlace(profit), ExtremePlace::from);
    ASSERT_EQ(extremePlace(loss), ExtremePlace::upTo);
    ASSERT_GT(profit.x, window.curves().prices().back());
    ASSERT_LT(loss.xEnd, window.curves().prices().front());
    EXPECT_EQ(window.summary().value(QStringLiteral("Макс. прибыль")),
              moneyText(profit.profit) + QStringLiteral(" при ≥ ") + amountText(profit.x) +
                  QStringLiteral(" (правее графика) (вероятность ") +
                  toQString(probabilityText(*analysis.maxProfitProbability)) + u')');
    // The probability that follows the loss is left out of the comparison, hence startsWith.
    EXPECT_TRUE(window.summary()
                    .value(QStringLiteral("Макс. убыток"))
                    .startsWith(moneyText(loss.profit) + QStringLiteral(" при ≤ ") +
                                amountText(loss.xEnd) + QStringLiteral(" (левее графика)")))
        << window.summary().value(QStringLiteral("Макс. убыток")).toStdString();

    window.scenarioPanel().dateEdit().setDate(QDate(2025, 6, 12));
    window.refreshNow();
    window.finishSummary();
    // The text is split at spaces and fields 2 to 4, counted from 0, are taken: "при", "≥" and
    // "15000". The two fields before them belong to the amount, which this check leaves aside.
    EXPECT_EQ(window.summary().value(QStringLiteral("Макс. прибыль")).section(u' ', 2, 4),
              QStringLiteral("при ≥ 15000"))
        << "at expiry the profit holds from the upper strike, inside the chart";
}

// Goes round by way of the disk: edit, save under a new name, read the file directly, open another
// position and then open the saved one. The edited text has to come back unchanged at both
// readings.
TEST_F(PositionWindowTest, ASavedPositionOpensAgainToTheSameBits) {
    PositionWindow& window = shown(example(QStringLiteral("hedged-short-straddle.json")));
    // 961.25 has an exact binary form, so the check with == near the end needs no tolerance.
    typeIntoCell(window, 1, LegColumn::entry, QStringLiteral("961.25"));
    typeIntoCell(window, 0, LegColumn::volatility, QStringLiteral("0.3125"));
    const std::string edited = textOf(window.document().position());
    const QString path = file(QStringLiteral("straddle.json"));
    ASSERT_TRUE(window.files().saveTo(path));
    // Saving makes the present state the clean one, and the title takes the new file's name.
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("straddle.json[*] — Velmora"));
    EXPECT_EQ(textOf(readBack(path)), edited);

    // Another file comes in between so that the saved position has to be loaded again. The
    // document was just saved, so neither opening raises the question about unsaved changes.
    ASSERT_TRUE(window.files().openPath(example(QStringLiteral("calendar.json"))));
    ASSERT_TRUE(window.files().openPath(path));
    EXPECT_EQ(textOf(window.document().position()), edited);
    EXPECT_EQ(window.document().position().legs[1].entry, 961.25);

    QMenu* recent = window.findChild<QMenu*>(QStringLiteral("recentMenu"));
    ASSERT_NE(recent, nullptr);
    ASSERT_GE(recent->actions().size(), 2);
    // The latest file stands first in the menu, and the action's data carries its absolute path,
    // whatever the visible text is.
    EXPECT_EQ(recent->actions().first()->data().toString(), QFileInfo(path).absoluteFilePath());
}

// The edit could be lost in three ways: by a new position, by closing the window and by opening
// another file. After a cancel each call returns false and the edited position is still there.
TEST_F(PositionWindowTest, UnsavedChangesAreAskedAboutBeforeTheyAreLost) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    typeIntoCell(window, 0, LegColumn::quantity, QStringLiteral("-2"));
    const std::string edited = textOf(window.document().position());

    // Registered before the call, because the call does not return until the dialog has been
    // answered. Each question below gets its own registration.
    expectModal(answer(QStringLiteral("cancel")));
    EXPECT_FALSE(window.files().newFile());
    EXPECT_EQ(textOf(window.document().position()), edited);

    expectModal(answer(QStringLiteral("cancel")));
    // close() returns false when the window has refused the close event, which is how a cancel
    // reaches the caller.
    EXPECT_FALSE(window.close()) << "the window stays";
    EXPECT_TRUE(window.isVisible());

    expectModal(answer(QStringLiteral("cancel")));
    EXPECT_FALSE(window.files().openPath(example(QStringLiteral("diagonal.json"))));
    EXPECT_EQ(textOf(window.document().position()), edited) << "cancelled: nothing replaced";
    EXPECT_TRUE(window.isWindowModified());
}

TEST_F(PositionWindowTest, TheQuestionsAnswersSaveOrLetGo) {
    const QString path = file(QStringLiteral("calendar.json"));
    // The test saves over the file it opened, so it works on a copy and leaves the example as it
    // is.
    ASSERT_TRUE(QFile::copy(example(QStringLiteral("calendar.json")), path));
    PositionWindow& window = shown(path);
    typeIntoCell(window, 0, LegColumn::quantity, QStringLiteral("-2"));
    const std::string edited = textOf(window.document().position());

    // The document already has a path, so "save" writes there without asking for a name, and then
    // the new position replaces it.
    expectModal(answer(QStringLiteral("save")));
    EXPECT_TRUE(window.files().newFile());
    EXPECT_EQ(textOf(readBack(path)), edited) << "saved to its file";
    // A new position belongs to no file yet, so its path is empty.
    EXPECT_EQ(window.document().path(), QString());
    EXPECT_FALSE(window.isWindowModified());

    ASSERT_TRUE(window.files().openPath(path));
    typeIntoCell(window, 0, LegColumn::quantity, QStringLiteral("-3"));
    expectModal(answer(QStringLiteral("discard")));
    EXPECT_TRUE(window.close());
    // `edited` holds the quantity -2 that was saved earlier; finding it in the file shows that the
    // discarded -3 was never written.
    EXPECT_EQ(textOf(readBack(path)), edited) << "let go: the file as it was";
}

// Two files fail in different ways, one with a field the format does not know and one that does
// not exist. Each must give one message and leave the edited position and its modified flag alone.
TEST_F(PositionWindowTest, AFileThatCannotBeReadIsNamedAndKeepsWhatIsOpen) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    typeIntoCell(window, 0, LegColumn::quantity, QStringLiteral("-2"));
    const std::string edited = textOf(window.document().position());
    const QString bad = file(QStringLiteral("bad.json"));
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(R"({"format": "velmora-position", "version": 1, "strik": 1})");
    out.close();
    // The document has unsaved changes, yet no answer is registered: the two messages expected are
    // both about the files, and a file that fails replaces nothing.
    EXPECT_FALSE(window.files().openPath(bad));
    EXPECT_FALSE(window.files().openPath(file(QStringLiteral("missing.json"))));
    // Checked before messages() is indexed. The messages come in the order of the two attempts.
    ASSERT_EQ(messages().size(), 2U);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("strik: неизвестное поле")))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(messages()[1].text.startsWith(QStringLiteral("Не удаётся открыть «missing.json»")));
    EXPECT_EQ(textOf(window.document().position()), edited);
    EXPECT_TRUE(window.isWindowModified());
}

// Legs added, copied, moved, edited and cleared with keys alone.
TEST_F(PositionWindowTest, TheLegsEditWithTheKeyboardAlone) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    LegsTable& table = window.legsTable();
    // Alt+1 is sent to the window and has to bring the focus to the table, where the following
    // keys go.
    QTest::keyClick(&window, Qt::Key_1, Qt::AltModifier);
    EXPECT_TRUE(table.hasFocus());
    QTest::keyClick(&table, Qt::Key_Insert);
    window.refreshNow();
    // The example has two legs; the new one becomes row 2 and the current row.
    ASSERT_EQ(window.document().position().legs.size(), 3U);
    EXPECT_EQ(table.currentIndex().row(), 2);

    // Typing starts an edit of the current cell; Tab takes it and goes right.
    table.setCurrentIndex(cell(window, 2, LegColumn::strike));
    QTest::keyClick(&table, Qt::Key_1);  // the first key opens the editor, the rest go to it
    // The first key was "1", so these four complete 15000. The focus widget is asked for again at
    // each step because Tab closes one editor and opens another.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab went from the strike to the next column, the quantity, with its editor already open, so
    // typing goes on at once.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    window.refreshNow();
    const PositionLeg& added = window.document().position().legs[2];
    EXPECT_EQ(added.strike, 15000.0);
    EXPECT_EQ(added.quantity, -4);

    table.setCurrentIndex(cell(window, 0, LegColumn::entry));
    QTest::keyClick(&table, Qt::Key_Delete);
    window.refreshNow();
    // Clearing the cell empties the optional; it does not store a price of 0.
    EXPECT_FALSE(window.document().position().legs[0].entry.has_value()) << "the model's value";

    table.setCurrentIndex(cell(window, 2, LegColumn::kind));
    // Ctrl+D copies the leg, making four; Ctrl+Shift+Up moves the current leg up a row;
    // Ctrl+Delete removes the current leg, making three again. The copy and its source have the
    // same strike, so row 2 holds 15000 whichever of them was removed.
    QTest::keyClick(&table, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(&table, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&table, Qt::Key_Delete, Qt::ControlModifier);
    window.refreshNow();
    ASSERT_EQ(window.document().position().legs.size(), 3U);
    EXPECT_EQ(window.document().position().legs[2].strike, 15000.0);
    // One undo step per action: the insert, the strike, the quantity, the cleared entry, the copy,
    // the move and the removal make 7.
    EXPECT_EQ(window.document().undoStack().count(), 7);
}

// Every menu and item has a mnemonic, and the frequent commands their standard keys.
TEST_F(PositionWindowTest, EveryCommandIsReachableFromTheKeyboard) {
    PositionWindow& window = shown();
    for (QAction* menu : window.menuBar()->actions()) {
        EXPECT_TRUE(menu->text().contains(u'&')) << menu->text().toStdString();
        for (QAction* item : menu->menu()->actions()) {
            // Separators and submenus have no command to check, and undo and redo are left out of
            // the mnemonic check; their shortcuts are checked below.
            if (!item->isSeparator() && item->menu() == nullptr && item->objectName() != "undo" &&
                item->objectName() != "redo") {
                // A checkable item may go without a mnemonic.
                EXPECT_TRUE(item->text().contains(u'&') || item->isCheckable())
                    << item->text().toStdString();
            }
        }
    }
    const PositionActions& actions = window.actions();
    // The standard keys resolve to the platform's own binding, while saveAs and redo are written
    // out and so are the same on each platform.
    const std::tuple<const char*, QAction*, QKeySequence> keys[] = {
        {"new", actions.newFile, QKeySequence::New},
        {"open", actions.open, QKeySequence::Open},
        {"save", actions.save, QKeySequence::Save},
        {"saveAs", actions.saveAs, QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
        {"undo", actions.undo, QKeySequence::Undo},
        {"redo", actions.redo, QKeySequence(QStringLiteral("Ctrl+Y"))},
    };
    for (const auto& [name, item, sequence] : keys) {
        ASSERT_NE(item, nullptr) << name;
        // The object name matters beyond this check: the loop above tells undo and redo apart by
        // it.
        EXPECT_EQ(item->objectName(), QString::fromLatin1(name));
        EXPECT_EQ(item->shortcut(), sequence) << name;
    }
}

// The menu shown now, if any.
QMenu* openMenu() {
    // The active popup can also be something else, such as a combo box's list; the cast then gives
    // null.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Esc until no menu is open and the menu bar has let the keys go.
void closeMenus(PositionWindow& window) {
    // Esc closes one menu at a time, so the active popup is asked for again after each key.
    while (QMenu* menu = openMenu()) {
        QTest::keyClick(menu, Qt::Key_Escape);
    }
    // The menu bar can keep the focus once its menu has closed, and would then take the next key
    // meant for the window.
    if (window.menuBar()->hasFocus()) {
        QTest::keyClick(window.menuBar(), Qt::Key_Escape);
    }
}

// A key whose letter is `text`, as the keyboard gives it in the layout that is active.
void pressLetter(QWidget& widget, QChar text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // For letters like these Qt's key code is the Unicode value of the capital: 'a' gives 0x41,
    // which is Qt::Key_A, and 'ф' gives 0x0424. The text is passed along with it, since a key in
    // the Russian layout carries a letter outside Latin.
    QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key(text.toUpper().unicode()), QString(text),
                        modifiers);
}

// F10 opens the first menu; each menu opens with Alt and its letter's key in the Russian and in
// the Latin layout (the key that carries the letter); an item answers to its letter's key in
// either layout, and so does a field's label.
TEST_F(PositionWindowTest, TheMenusWorkFromTheKeyboardInEitherLayout) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F10);
    ASSERT_NE(openMenu(), nullptr) << "F10 opens the menu";
    EXPECT_EQ(openMenu()->title(), QStringLiteral("&Файл"));
    closeMenus(window);

    // Each row pairs the two letters printed on one physical key: ф with a, п with g, в with d.
    // The titles keep their '&', as title() returns the text with its mnemonic mark.
    const struct {
        char16_t russian;
        char16_t latin;
        const char* menu;
    } menus[] = {{u'ф', u'a', "&Файл"}, {u'п', u'g', "&Правка"}, {u'в', u'd', "&Вид"}};
    for (const auto& m : menus) {
        for (const char16_t key : {m.russian, m.latin}) {
            pressLetter(window, QChar(key), Qt::AltModifier);
            ASSERT_NE(openMenu(), nullptr) << m.menu << " by " << QString(QChar(key)).toStdString();
            EXPECT_EQ(openMenu()->title(), QString::fromUtf8(m.menu));
            // An open menu would take the next Alt key, so it is closed before the other layout is
            // tried.
            closeMenus(window);
        }
    }

    // "&Новая позиция" by the key of Н: 'н' in the Russian layout, 'y' in the Latin one.
    for (const char16_t key : {u'н', u'y'}) {
        // Gives the document a path, so that an empty path afterwards can come only from the new
        // position. Nothing is edited, so no question is raised.
        ASSERT_TRUE(window.files().openPath(example(QStringLiteral("calendar.json"))));
        QTest::keyClick(&window, Qt::Key_F10);
        ASSERT_NE(openMenu(), nullptr);
        // Sent to the menu and not to the window, as an open popup is what receives the keyboard.
        pressLetter(*openMenu(), QChar(key));
        EXPECT_EQ(openMenu(), nullptr) << QString(QChar(key)).toStdString();
        EXPECT_EQ(window.document().path(), QString()) << QString(QChar(key)).toStdString();
        closeMenus(window);
    }

    // "Ст&авка" by the key of А: 'а', and 'f' in the Latin layout.
    for (const char16_t key : {u'а', u'f'}) {
        // Moves the focus away from the rate field first; otherwise the second key would pass on
        // the focus left by the first.
        window.legsTable().setFocus();
        pressLetter(window, QChar(key), Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), &window.marketPanel().rateEdit())
            << QString(QChar(key)).toStdString();
    }
}

}  // namespace
}  // namespace velmora
