// The position window's fields and menus as a person sees them: a market field showing a
// computed number without its last bits, and leaving it as shown keeping every bit; the legs'
// cell editors wide enough for what they hold; the summary's figures whole at small sizes and an
// extreme at a price of 0 named at 0; the model and curve lists named in one case; the docks'
// items in Вид working.
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QUndoStack>

#include "gui/position/legs/leg_edit.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/panels/market_panel.h"
#include "gui/position/panels/scenario_panel.h"
#include "gui/position/panels/summary_form.h"
#include "position_window_fixture.h"
#include "support/event_waits.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

using test::PositionWindowTest;

// The calendar of examples/ with the June expiry's price and volatility as a program computing
// them writes them: 14450 and 0.28 a last bit off.
constexpr char kComputedCalendar[] = R"({
  "format": "velmora-position",
  "version": 1,
  "now": "2025-01-20T10:00:00",
  "rate": 0.07,
  "futuresPrice": 14300,
  "volatility": 0.3,
  "expiries": [
    { "date": "2025-03-12", "futuresPrice": 14300, "volatility": 0.3 },
    { "date": "2025-06-12", "futuresPrice": 14449.999999999998, "volatility": 0.27999999999999997 }
  ],
  "legs": [
    { "kind": "call", "expiry": "2025-03-12", "strike": 14000, "quantity": -1, "entry": 785 },
    { "kind": "call", "expiry": "2025-06-12", "strike": 14000, "quantity": 1, "entry": 1235 }
  ]
})";

class PositionFieldsTest : public PositionWindowTest {
protected:
    PositionWindow& computedCalendar() {
        const QString path = file(QStringLiteral("computed.json"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(kComputedCalendar);
        out.close();
        return shown(path);
    }
};

TEST_F(PositionFieldsTest, AMarketFieldShowsAComputedNumberWithoutItsLastBits) {
    PositionWindow& window = computedCalendar();
    MarketPanel& market = window.marketPanel();
    QLineEdit& price = market.priceEdit(1);
    auto& volatility = *market.findChild<QLineEdit*>(QStringLiteral("volatility2"));
    EXPECT_EQ(price.text(), QStringLiteral("14450"));
    EXPECT_EQ(volatility.text(), QStringLiteral("28")) << "in percent";
    const LegsModel& legs = window.legsModel();
    EXPECT_EQ(legs.index(1, static_cast<int>(LegColumn::volatility)).data().toString(),
              QStringLiteral("28"))
        << "the June leg's cell shows its expiry's volatility so too";

    // Passed through with Tab, each keeps the stored value, every bit: no edit to undo.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    price.setFocus();
    QTest::keyClick(&price, Qt::Key_Tab);
    volatility.setFocus();
    QTest::keyClick(&volatility, Qt::Key_Return);
    const ExpiryMarket& june = window.document().position().market.expiries[1];
    EXPECT_TRUE(test::sameBits(june.futuresPrice, 14449.999999999998));
    EXPECT_TRUE(test::sameBits(june.volatility, 0.27999999999999997));
    EXPECT_EQ(window.document().undoStack().count(), 0);
    EXPECT_FALSE(window.document().isModified());

    // A typed value is taken as typed.
    volatility.selectAll();
    QTest::keyClicks(&volatility, QStringLiteral("28.75"));
    QTest::keyClick(&volatility, Qt::Key_Return);
    EXPECT_EQ(window.document().position().market.expiries[1].volatility, 0.2875);
    EXPECT_EQ(volatility.text(), QStringLiteral("28.75"));
    EXPECT_EQ(window.document().undoStack().count(), 1);
}

// The lists that edit a leg's expiry and kind open as wide as their longest choice needs beside
// the arrow ("12.03.2025 ▾", "Фьючерс ▾"), at the width the table gives its columns, and still
// when the user has made a column narrower.
TEST_F(PositionFieldsTest, ALegsListEditorShowsItsChoicesWhole) {
    PositionWindow& window = shown(example(QStringLiteral("hedged-short-straddle.json")));
    LegsTable& table = window.legsTable();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto expectWhole = [&](int row, LegColumn column) {
        SCOPED_TRACE(row);
        table.setFocus();
        table.setCurrentIndex(window.legsModel().index(row, static_cast<int>(column)));
        QTest::keyClick(&table, Qt::Key_F2);
        auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(list, nullptr) << "F2 opened no list";
        EXPECT_GE(list->width(), list->sizeHint().width()) << list->currentText().toStdString();
        QTest::keyClick(list, Qt::Key_Escape);
    };
    for (int row = 0; row < window.legsModel().rowCount(); ++row) {
        for (const LegColumn column : {LegColumn::expiry, LegColumn::kind}) {
            expectWhole(row, column);
        }
    }
    table.setColumnWidth(static_cast<int>(LegColumn::expiry), 30);
    table.setColumnWidth(static_cast<int>(LegColumn::kind), 20);
    expectWhole(2, LegColumn::kind);  // the future
    expectWhole(0, LegColumn::expiry);
}

// At the sizes the window works at, the summary places its groups so that every name and value
// shows whole within the tab's width, long texts too (six break-evens, an extreme over a stretch
// with its probability): its pictures are kept in the build tree, to look at.
TEST_F(PositionFieldsTest, TheSummaryShowsEveryFigureWholeAtSmallSizes) {
    for (const char* name : {"calendar.json", "hedged-short-straddle.json"}) {
        PositionWindow& window = shown(example(QString::fromUtf8(name)));
        window.scenarioPanel().dateSlider().setValue(window.scenarioPanel().dateSlider().maximum());
        for (const QSize size : {QSize(1280, 800), QSize(1024, 640), QSize(960, 540)}) {
            SCOPED_TRACE(::testing::Message()
                         << name << ' ' << size.width() << 'x' << size.height());
            window.resize(size);
            ASSERT_TRUE(test::runPendingEvents());
            window.finishSummary();
            ASSERT_TRUE(test::runPendingEvents());
            const SummaryForm& summary = window.summary();
            const QWidget* viewport = summary.parentWidget();
            ASSERT_NE(viewport, nullptr);
            EXPECT_LE(summary.width(), viewport->width()) << "no wider than the tab shows";
            for (const QLabel* label : summary.findChildren<QLabel*>()) {
                SCOPED_TRACE(label->text().toStdString());
                EXPECT_GE(label->width(), label->sizeHint().width()) << "not squeezed";
                EXPECT_LE(label->geometry().right(), summary.width() - 1) << "not cut off";
            }
            test::saveScreenshot(window, QStringLiteral("position-summary-%1-%2x%3.png")
                                             .arg(QFileInfo(QString::fromUtf8(name)).baseName())
                                             .arg(size.width())
                                             .arg(size.height()));
        }
        destroyPositionWindow();
    }
}

// An extreme at a price of 0 is named at 0 as any other price: a bought put at its expiry
// gains most where the futures price is 0.
TEST_F(PositionFieldsTest, AnExtremeAtAPriceOfZeroReadsAtZero) {
    const QString path = file(QStringLiteral("put.json"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(R"({"format": "velmora-position", "version": 1, "now": "2025-01-20T10:00:00",
      "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3,
      "legs": [{"kind": "put", "expiry": "2025-03-12", "strike": 14000, "quantity": 1,
                "entry": 500}]})");
    out.close();
    PositionWindow& window = shown(path);
    window.scenarioPanel().dateSlider().setValue(window.scenarioPanel().dateSlider().maximum());
    ASSERT_TRUE(test::runPendingEvents());
    window.finishSummary();
    EXPECT_EQ(window.summary().value(QStringLiteral("Дата оценки")), QStringLiteral("12.03.2025"));
    // The price 0 lies left of the chart's prices, and the summary says so.
    EXPECT_EQ(window.summary().value(QStringLiteral("Макс. прибыль")),
              QStringLiteral("13500 д.е. при 0 (левее графика)"));
}

// The lists of the market name their choices in one case, as every list of the window does.
TEST_F(PositionFieldsTest, TheMarketsListsNameTheirChoicesInOneCase) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    const auto items = [&](const char* name) {
        auto* list = window.marketPanel().findChild<QComboBox*>(QString::fromUtf8(name));
        QStringList texts;
        for (int i = 0; list != nullptr && i < list->count(); ++i) {
            texts << list->itemText(i);
        }
        return texts;
    };
    EXPECT_EQ(items("model"), (QStringList{QStringLiteral("Блэк"), QStringLiteral("Уэйли"),
                                           QStringLiteral("Биномиальное дерево")}));
    EXPECT_EQ(items("curveRule"),
              (QStringList{QStringLiteral("Отношение цен"), QStringLiteral("Разность цен")}));
}

// Вид ends with the docks' items, each checked while its dock is shown: it hides the dock and
// shows it again, and the dock's "К ..." item shows a hidden dock and moves the focus into it.
TEST_F(PositionFieldsTest, TheDocksItemsInVidHideAndShowThem) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QMenu* view = nullptr;
    for (QAction* menu : window.menuBar()->actions()) {
        if (menu->text() == QStringLiteral("&Вид")) {
            view = menu->menu();
        }
    }
    ASSERT_NE(view, nullptr);
    struct Dock {
        const char* name;
        const char* item;
        QAction* focus;
        QWidget* focused;
    };
    const Dock docks[] = {
        {"legsDock", "Ноги", window.actions().focusLegs, &window.legsTable()},
        {"marketDock", "Рынок", window.actions().focusMarket, &window.marketPanel().nowEdit()},
    };
    for (const Dock& d : docks) {
        SCOPED_TRACE(d.name);
        auto* dock = window.findChild<QDockWidget*>(QString::fromUtf8(d.name));
        ASSERT_NE(dock, nullptr);
        QAction* toggle = dock->toggleViewAction();
        EXPECT_TRUE(view->actions().contains(toggle));
        EXPECT_EQ(toggle->text(), QString::fromUtf8(d.item));
        EXPECT_TRUE(toggle->isEnabled());
        EXPECT_TRUE(toggle->isChecked());
        toggle->trigger();
        EXPECT_FALSE(dock->isVisible());
        EXPECT_FALSE(toggle->isChecked());
        toggle->trigger();
        EXPECT_TRUE(dock->isVisible());
        toggle->trigger();
        d.focus->trigger();
        EXPECT_TRUE(dock->isVisible()) << "its К ... item shows it";
        EXPECT_TRUE(toggle->isChecked());
        EXPECT_TRUE(test::waitUntil([&] { return d.focused->hasFocus(); }));
    }
}

}  // namespace
}  // namespace velmora
