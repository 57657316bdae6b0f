// The legs table as the workspace: the room it gets by default and keeps once the user gives it
// another, every leg's profit and the position's totals under the legs, and the legs by expiry.
#include <cmath>
#include <string>
#include <vector>

#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QUndoStack>

#include "gui/position/legs/legs_model.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/legs/legs_totals.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/shared/position_texts.h"
#include "position/position_file.h"
#include "position_window_fixture.h"
#include "support/event_waits.h"
#include "support/position_builders.h"

namespace velmora {
namespace {

using test::PositionWindowTest;

// Four legs on each of the five expiries: calls and puts around the money, bought and sold.
Position twentyLegs() {
    std::vector<PositionLeg> legs;
    for (std::size_t e = 0; e < 5; ++e) {
        const double shift = 250.0 * static_cast<double>(e);
        legs.push_back(test::call(e, 13000.0 + shift, 2, 300.0));
        legs.push_back(test::put(e, 14000.0 + shift, -3, 340.0));
        legs.push_back(test::call(e, 15000.0 + shift, 2, 380.0));
        legs.push_back(test::put(e, 16000.0 + shift, -3));
    }
    return test::positionOf(legs);
}

QString written(const Position& position, const QString& path) {
    std::vector<std::u16string> messages;
    EXPECT_TRUE(writePositionFile(path.toStdString(), position, messages));
    return path;
}

// The rows the table shows whole.
int wholeRows(const LegsTable& table) {
    int rows = 0;
    for (int row = 0; row < table.model()->rowCount(); ++row) {
        const QRect cell = table.visualRect(table.model()->index(row, 0));
        rows += cell.top() >= 0 && cell.bottom() < table.viewport()->height() ? 1 : 0;
    }
    return rows;
}

QDockWidget& legsDock(PositionWindow& window) {
    return *window.findChild<QDockWidget*>(QStringLiteral("legsDock"));
}

double shownNumber(const QModelIndex& cell) {
    return readTypedNumber(cell.data().toString()).value_or(NAN);
}

// The legs get the room a book needs: at least 8 of 20 legs at 1280 x 800, all of them at
// 1920 x 1080, both positions of the calendar; the chart keeps a good part of the height.
TEST_F(PositionWindowTest, TheLegsGetTheRoomABookNeeds) {
    const QString twenty = written(twentyLegs(), file(QStringLiteral("twenty.json")));
    const struct {
        QString path;
        QSize size;
        int rows;
    } cases[] = {
        {twenty, {1280, 800}, 8},
        {twenty, {1920, 1080}, 20},
        {example(QStringLiteral("calendar.json")), {1280, 800}, 2},
    };
    for (const auto& c : cases) {
        PositionWindow& window = positionWindow();
        window.resize(c.size);
        ASSERT_TRUE(openPositionFile(c.path));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(test::runPendingEvents());
        const std::string name = c.path.toStdString() + " at " + std::to_string(c.size.width());
        EXPECT_GE(wholeRows(window.legsTable()), c.rows) << name;
        const LegsTotals& totals = *window.findChild<LegsTotals*>();
        EXPECT_TRUE(totals.isVisible()) << name;
        EXPECT_GE(totals.height(), totals.rowHeight()) << name;
        EXPECT_GE(window.chartView().height(), 250) << name;
        // The columns fill the table's width, with no scroll bar.
        const QHeaderView& header = *window.legsTable().horizontalHeader();
        EXPECT_GE(header.length(), window.legsTable().viewport()->width() - 1) << name;
        EXPECT_FALSE(window.legsTable().horizontalScrollBar()->isVisible()) << name;
        destroyPositionWindow();
    }
}

// A height the user gives the legs by dragging the separator stays: another position does not
// change it, nor does the next start.
TEST_F(PositionWindowTest, TheLegsKeepTheHeightTheUserGivesThem) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    ASSERT_TRUE(test::runPendingEvents());
    QDockWidget& dock = legsDock(window);
    const int before = dock.height();
    // The separator lies in the few pixels between the tabs above and the dock.
    const QPoint top = dock.mapTo(&window, QPoint(dock.width() / 2, 0));
    const QPoint separator = top - QPoint(0, 2);
    QTest::mousePress(&window, Qt::LeftButton, {}, separator);
    QTest::mouseMove(&window, separator - QPoint(0, 120));
    ASSERT_TRUE(test::runPendingEvents());  // the window moves its separator from the event loop
    QTest::mouseRelease(&window, Qt::LeftButton, {}, separator - QPoint(0, 120));
    ASSERT_TRUE(test::runPendingEvents());
    const int dragged = dock.height();
    ASSERT_GT(dragged, before + 60) << "the drag moved the separator";

    ASSERT_TRUE(
        window.files().openPath(written(twentyLegs(), file(QStringLiteral("twenty.json")))));
    ASSERT_TRUE(test::runPendingEvents());
    EXPECT_EQ(dock.height(), dragged) << "another position";

    ASSERT_TRUE(window.close());
    destroyPositionWindow();
    PositionWindow& again = shown(example(QStringLiteral("calendar.json")));
    ASSERT_TRUE(test::runPendingEvents());
    EXPECT_EQ(legsDock(again).height(), dragged) << "the next start";
}

// Each leg's profit is its value less its entry, times its quantity and the multiplier, as the
// cells read; the totals row gives the position's profit at the futures price, the chart's at
// that price, and each greek times the legs' quantities, a future adding its delta alone.
TEST_F(PositionWindowTest, EachLegsProfitAndThePositionsTotalsStandUnderTheLegs) {
    for (const char* name : {"hedged-short-straddle.json", "calendar.json"}) {
        PositionWindow& window = shown(example(QString::fromUtf8(name)));
        const LegsModel& legs = window.legsModel();
        const LegsTotals& totals = *window.findChild<LegsTotals*>();
        const PositionEngine& engine = *window.curves().engine();
        const double multiplier = engine.multiplier();
        double delta = 0.0;
        double vega = 0.0;
        for (int row = 0; row < legs.rowCount(); ++row) {
            const auto at = [&](LegColumn column) {
                return shownNumber(legs.index(row, static_cast<int>(column)));
            };
            const PositionLeg& leg =
                window.document().position().legs[static_cast<std::size_t>(row)];
            const double quantity = leg.quantity;
            EXPECT_NEAR(at(LegColumn::profit),
                        (at(LegColumn::value) - at(LegColumn::entry)) * quantity * multiplier,
                        0.011 * std::abs(quantity) * multiplier)
                << name << ", leg " << row + 1;
            // Each greek cell is the leg's share of the position's: the totals add them up.
            delta += at(LegColumn::delta);
            if (leg.kind != LegKind::future) {
                vega += at(LegColumn::vega);
            }
        }
        const DateTerms terms = *engine.termsAt(window.curves().date());
        EXPECT_EQ(totals.text(static_cast<int>(LegColumn::profit)),
                  fixedNumber(engine.profit(terms, engine.frontPrice()), 2))
            << name << ": the chart's profit at the futures price";
        const double rows = legs.rowCount();
        EXPECT_NEAR(readTypedNumber(totals.text(static_cast<int>(LegColumn::delta))).value(), delta,
                    0.0005 * (rows + 1))
            << name;
        // Vega in money: written whole from 1000 on, so each cell rounds by up to a half.
        EXPECT_NEAR(readTypedNumber(totals.text(static_cast<int>(LegColumn::vega))).value(), vega,
                    0.5 * (rows + 1))
            << name;
        EXPECT_EQ(totals.text(0), QStringLiteral("Итог"));
        EXPECT_EQ(totals.text(static_cast<int>(LegColumn::strike)), QString()) << "no total";
        EXPECT_EQ(
            legs.headerData(static_cast<int>(LegColumn::profit), Qt::Horizontal, Qt::DisplayRole),
            QStringLiteral("Прибыль, д.е."));
        destroyPositionWindow();
    }
}

// The legs by expiry, from the menu or a click on the expiry's header: one undo step, the current
// leg still current, legs of one expiry in their order; a line over each new expiry.
TEST_F(PositionWindowTest, TheLegsGoInTheOrderOfTheirExpiries) {
    const Position mixed = test::positionOf({test::call(2, 15000.0, 1), test::put(0, 14000.0, -1),
                                             test::call(1, 14500.0, 2), test::call(0, 14500.0, 1),
                                             test::put(2, 13500.0, 1)});
    PositionWindow& window = shown(written(mixed, file(QStringLiteral("mixed.json"))));
    LegsTable& table = window.legsTable();
    table.setCurrentIndex(window.legsModel().index(2, 0));  // the 14500 call of the second expiry
    window.refreshNow();
    ASSERT_TRUE(window.actions().sortLegs->isEnabled());
    const QRect header(table.horizontalHeader()->sectionViewportPosition(0), 0,
                       table.horizontalHeader()->sectionSize(0),
                       table.horizontalHeader()->height());
    QTest::mouseClick(table.horizontalHeader()->viewport(), Qt::LeftButton, {}, header.center());
    window.refreshNow();
    const std::vector<PositionLeg>& legs = window.document().position().legs;
    const double strikes[] = {14000.0, 14500.0, 14500.0, 15000.0, 13500.0};
    ASSERT_EQ(legs.size(), 5U);
    for (std::size_t i = 0; i < legs.size(); ++i) {
        EXPECT_EQ(legs[i].strike, strikes[i]) << "leg " << i + 1;
    }
    EXPECT_EQ(legs[2].expiry.month, test::expiryDate(1).month);
    EXPECT_EQ(table.currentRow(), 2) << "the current leg stays current";
    EXPECT_EQ(window.document().undoStack().count(), 1);
    EXPECT_FALSE(window.actions().sortLegs->isEnabled()) << "in order already";

    // A line of the palette's mid colour over the first leg of the second and third expiries.
    ASSERT_TRUE(test::runPendingEvents());
    const QImage shown = table.viewport()->grab().toImage();
    const QColor line = table.palette().color(QPalette::Mid);
    const int x = table.columnViewportPosition(static_cast<int>(LegColumn::quantity)) + 4;
    for (int row = 0; row < 5; ++row) {
        const int y = table.rowViewportPosition(row);
        const bool first = row == 2 || row == 3;
        EXPECT_EQ(shown.pixelColor(x, y).rgb() == line.rgb(), first) << "row " << row + 1;
    }

    window.actions().undo->trigger();
    EXPECT_EQ(window.document().position().legs[0].strike, 15000.0) << "undone";
}

}  // namespace
}  // namespace velmora
