/*
 * Drives the results sheet as a user would, with tab clicks, radio buttons, keys and right clicks,
 * and checks what its two lists, the shared state and the clipboard then hold. A test first
 * adjusts the global calcParams(), then hands open() a callback that runs while the modal sheet is
 * up. The greeks list has no model until its tab is first shown, so tests switch pages before
 * reading it. resultsState() carries the last page and the call or put choice from one opening to
 * the next, and tests that open the sheet twice build on what the first opening left there.
 */
#include "gui/results/results_sheet.h"

#include <chrono>
#include <functional>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "support/default_params.h"

#include "gui/widgets/dialog_builder.h"
#include "inputs/calc_params.h"
#include "results/results_state.h"
#include "support/gui_fixture.h"

namespace velmora {
namespace {

using test::quarterYear;

#if defined(__SANITIZE_ADDRESS__)
// Instrumented builds run much slower, so the time limit on the large grid is checked only when
// this is false.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The inputs are global and several tests overwrite price, expiry or strike count, so SetUp loads
// the same set again before each test.
class ResultsSheetTest : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        calcParams() = quarterYear();
        // The sheet is expected to cover the owner's client area exactly, so this size also fixes
        // the width the lists and their columns are fitted to.
        owner.setGeometry(100, 80, 240, 268);
        owner.show();
    }

    // Opens the sheet over the owner and runs `inSheet` while it is open.
    void open(const std::function<void(ResultsSheet&)>& inSheet) {
        // The callback has to be registered before openResultsSheet(), since it runs while that
        // call has the sheet open. An ASSERT inside it returns from the callback only; the code
        // after open() still runs.
        expectModal([&](QDialog& dialog) {
            auto* sheet = qobject_cast<ResultsSheet*>(&dialog);
            ASSERT_NE(sheet, nullptr);
            inSheet(*sheet);
        });
        openResultsSheet(owner);
    }

    // Both pages use the id 1006 for their list, so the search starts at the page and not at the
    // sheet.
    static QTableView& list(ResultsSheet& sheet, int page) {
        return *findControl<QTableView>(*sheet.tabs().widget(page), 1006);
    }

    // Reads the display texts from the model, so columns scrolled out of view are included. A list
    // that has no model yet gives an empty result.
    static QStringList row(QTableView& view, int index) {
        QStringList texts;
        const QAbstractItemModel* model = view.model();
        for (int column = 0; model != nullptr && column < model->columnCount(); ++column) {
            texts << model->index(index, column).data().toString();
        }
        return texts;
    }

    // Clicks the middle of the tab instead of setting the index, so the page change takes the
    // user's path. The page must be current before its contents are read.
    static void showPage(ResultsSheet& sheet, int page) {
        QTabBar* bar = sheet.tabs().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        ASSERT_EQ(sheet.tabs().currentIndex(), page);
    }

    // The radio buttons are on the greeks page: 1015 chooses calls and 1016 puts.
    static QRadioButton& radio(ResultsSheet& sheet, int id) {
        return *findControl<QRadioButton>(*sheet.tabs().widget(1), id);
    }

    QWidget owner;
};

TEST_F(ResultsSheetTest, OpensOnFairValuesWithTabsAtTheBottomOverTheOwner) {
    open([&](ResultsSheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Результаты вычислений"));
        EXPECT_TRUE(sheet.isModal());
        // mapToGlobal(0, 0) is the corner of the owner's client area, so a window frame around the
        // owner does not count.
        EXPECT_EQ(sheet.geometry(), QRect(owner.mapToGlobal(QPoint(0, 0)), owner.size()));
        EXPECT_TRUE(test::hasFixedSizeWithoutMaximize(sheet));
        EXPECT_EQ(sheet.tabs().tabPosition(), QTabWidget::South);
        EXPECT_EQ(sheet.tabs().tabText(0), QStringLiteral("Справ. стоимость"));
        EXPECT_EQ(sheet.tabs().tabText(1), QStringLiteral("Греки"));
        EXPECT_EQ(sheet.tabs().currentIndex(), 0);
        EXPECT_EQ(list(sheet, 1).model(), nullptr) << "the greeks list waits for its activation";

        QTableView& fair = list(sheet, 0);
        // Ten strikes 1000 apart: row 0 is 10000, row 4 is 10000 + 4 * 1000 = 14000 and row 9 is
        // 19000.
        ASSERT_EQ(fair.model()->rowCount(), 10);
        EXPECT_EQ(row(fair, 0).front(), "10000");
        EXPECT_EQ(row(fair, 9).front(), "19000");
        EXPECT_EQ(row(fair, 4), (QStringList{"14000", "986.96", "692.16"}));
        EXPECT_EQ(fair.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("ПУТ"));
        // The role may carry a vertical flag as well, so only the horizontal part is compared.
        EXPECT_EQ(fair.model()->index(4, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                      Qt::AlignHorizontal_Mask,
                  Qt::AlignRight);
    });
}

TEST_F(ResultsSheetTest, ListsAreFittedToThePageWithThirdWidthColumns) {
    open([&](ResultsSheet& sheet) {
        // The greeks page has to be shown first: the loop reads the model of both lists, and this
        // one has none before that.
        showPage(sheet, 1);
        for (const int page : {0, 1}) {
            QTableView& view = list(sheet, page);
            const QWidget& area = *sheet.tabs().widget(page);
            // The device's arithmetic: the margin is where the list's client area begins.
            const int margin = view.x() + view.frameWidth();
            // The margin is counted to the inside of the frame. With an area 240 wide and a margin
            // of 8, the list is 224 wide, frame included.
            EXPECT_EQ(view.width(), area.width() - 2 * margin) << "page " << page;
            EXPECT_EQ(view.height(), area.height() - margin - (view.y() + view.frameWidth()))
                << "page " << page;
            const int scrollBar =
                view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
            // Room for the vertical scroll bar is set aside whether or not it shows. With 224
            // inside the frame and a bar of 14, a column is 210 / 3 = 70; the integer division
            // rounds down, so three columns cannot overrun the space.
            const int third = (view.contentsRect().width() - scrollBar) / 3;
            for (int column = 0; column < view.model()->columnCount(); ++column) {
                EXPECT_EQ(view.columnWidth(column), third)
                    << "page " << page << " column " << column;
            }
            EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
            EXPECT_EQ(view.selectionMode(), QAbstractItemView::SingleSelection);
            EXPECT_FALSE(view.horizontalHeader()->sectionsClickable()) << "headers do not sort";
            EXPECT_TRUE(view.verticalHeader()->isHidden()) << "no row numbers";
        }
        QTableView& greeks = list(sheet, 1);
        // Three columns fit and a fourth does not, so the six greek columns must scroll sideways.
        EXPECT_LE(3 * greeks.columnWidth(0), greeks.viewport()->width());
        EXPECT_GT(4 * greeks.columnWidth(0), greeks.viewport()->width())
            << "Тета, Вега and Ро lie beyond the visible width";
        EXPECT_GT(greeks.horizontalScrollBar()->maximum(), 0);
    });
}

TEST_F(ResultsSheetTest, GreeksSwitchBetweenCallsAndPutsInTheGreekColumnsOnly) {
    open([&](ResultsSheet& sheet) {
        showPage(sheet, 1);
        EXPECT_EQ(resultsState().resultsLastPage, 1);
        QTableView& greeks = list(sheet, 1);
        EXPECT_TRUE(radio(sheet, 1015).isChecked());
        EXPECT_EQ(row(greeks, 4),
                  (QStringList{"14000", "0.575", "0.000179", "8.496", "27.381", "-2.467"}));

        // The spy is attached after the page is filled, so it counts only what the radio buttons
        // cause.
        QSignalSpy changed(greeks.model(), &QAbstractItemModel::dataChanged);
        QTest::mouseClick(&radio(sheet, 1016), Qt::LeftButton);
        EXPECT_FALSE(resultsState().greeksShowCall);
        // Gamma and vega are the same for a call and a put of one strike, so 0.000179 and 27.381
        // stay while delta, theta and rho change.
        EXPECT_EQ(row(greeks, 4),
                  (QStringList{"14000", "-0.407", "0.000179", "4.741", "27.381", "-1.730"}));
        // One signal covers the whole block from column 1 to column 5, down to row 9. Column 0 is
        // left out because the strikes do not depend on the option type.
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed[0][0].toModelIndex().column(), 1);
        EXPECT_EQ(changed[0][1].toModelIndex().column(), 5);
        EXPECT_EQ(changed[0][1].toModelIndex().row(), 9);

        QTest::mouseClick(&radio(sheet, 1016), Qt::LeftButton);
        EXPECT_EQ(changed.size(), 1) << "a tap on the chosen type recomputes nothing";
    });
}

TEST_F(ResultsSheetTest, ReopensOnGreeksWithPutsKeptAndRebuildsTheRows) {
    open([&](ResultsSheet& sheet) {
        showPage(sheet, 1);
        QTest::mouseClick(&radio(sheet, 1016), Qt::LeftButton);
        // Esc goes to the list and not to the sheet, so the list must let the key through to its
        // parent.
        QTest::keyClick(&list(sheet, 1), Qt::Key_Escape);
        EXPECT_FALSE(sheet.isVisible()) << "Esc closes the sheet";
    });
    // Changed between the two openings: the page and the put choice must survive, while the rows
    // must come from the new input. The grid moves with the price, so its first strike goes from
    // 10000 to 11000.
    calcParams().price = 15300;
    open([&](ResultsSheet& sheet) {
        EXPECT_EQ(sheet.tabs().currentIndex(), 1);
        EXPECT_TRUE(radio(sheet, 1016).isChecked());
        EXPECT_FALSE(radio(sheet, 1015).isChecked());
        QTableView& greeks = list(sheet, 1);
        EXPECT_EQ(row(greeks, 0).front(), "11000") << "the grid of the new price";
        EXPECT_TRUE(row(greeks, 0)[1].startsWith('-')) << "put deltas";
        sheet.close();
        EXPECT_FALSE(sheet.isVisible()) << "the close button closes it from the greeks page";
    });
}

TEST_F(ResultsSheetTest, SwitchingPagesOnlyRecordsThePageOnceFilled) {
    open([&](ResultsSheet& sheet) {
        // The model pointers are kept to compare identity: a page that was filled again with a new
        // model would fail even if its texts were equal.
        const QAbstractItemModel* fair = list(sheet, 0).model();
        showPage(sheet, 1);
        const QAbstractItemModel* greeks = list(sheet, 1).model();
        showPage(sheet, 0);
        EXPECT_EQ(resultsState().resultsLastPage, 0);
        showPage(sheet, 1);
        EXPECT_EQ(list(sheet, 0).model(), fair);
        EXPECT_EQ(list(sheet, 1).model(), greeks);
        EXPECT_FALSE(resultsState().fairValuePending);
        EXPECT_FALSE(resultsState().greeksPending);
    });
}

TEST_F(ResultsSheetTest, ExpiryTodayAndAnEmptyGrid) {
    // With no time left the strike is still listed, but the greeks are empty texts and not zeros.
    calcParams().yearsToExpiry = 0.0;
    open([&](ResultsSheet& sheet) {
        showPage(sheet, 1);
        EXPECT_EQ(row(list(sheet, 1), 4), (QStringList{"14000", "", "", "", "", ""}));
    });
    // The first opening ended on the greeks page, so this one starts there and fills that list
    // without a click. The fair values wait until showPage(sheet, 0). An empty grid still keeps
    // its columns.
    calcParams().strikeCount = 0;
    open([&](ResultsSheet& sheet) {
        EXPECT_EQ(list(sheet, 1).model()->rowCount(), 0);
        EXPECT_EQ(list(sheet, 1).model()->columnCount(), 6);
        showPage(sheet, 0);
        EXPECT_EQ(list(sheet, 0).model()->rowCount(), 0);
        EXPECT_EQ(list(sheet, 0).model()->columnCount(), 3);
    });
}

TEST_F(ResultsSheetTest, AHundredThousandStrikesOpenAtOnce) {
    CalcParams& p = calcParams();
    p.price = 60000;
    p.strikeStep = 1;
    p.strikeCount = 100000;
    // Started before open() and read first thing in the callback, so the time covers building the
    // sheet and filling its first page.
    const auto start = std::chrono::steady_clock::now();
    open([&](ResultsSheet& sheet) {
        const auto opened = std::chrono::steady_clock::now() - start;
        if (!kSanitized) {
            EXPECT_LT(opened, std::chrono::seconds(1));
        }
        QTableView& fair = list(sheet, 0);
        ASSERT_EQ(fair.model()->rowCount(), 100000);
        fair.scrollToBottom();
        // The strikes are 1 apart and row 49999 sits at the price 60000, so row 99999 is 60000 +
        // 50000 = 110000.
        EXPECT_EQ(row(fair, 99999).front(), "110000");
        showPage(sheet, 1);
        EXPECT_EQ(list(sheet, 1).model()->rowCount(), 100000);
    });
}

// What Ctrl+C puts on the clipboard, split at its line ends.
QStringList copiedLines(QWidget& focus) {
    // Cleared first, so text left by an earlier copy cannot pass for a new one.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&focus, Qt::Key_C, Qt::ControlModifier);
    // The text ends with a line break, so the split yields an empty last entry: ten rows give a
    // header, ten lines and "", 12 in all.
    return QGuiApplication::clipboard()->text().split('\n');
}

// Ctrl+C is handled as a shortcut, which needs an active window, so the tests that copy call this
// first.
void activate(QWidget& window) {
    window.activateWindow();  // the platform of the tests activates no window by itself
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Null when no popup is open or the open one is not a menu, so tests can also use it to show that
// nothing opened.
QMenu* openMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

TEST_F(ResultsSheetTest, CtrlCCopiesTheShownPageWholeWithItsHeaders) {
    open([&](ResultsSheet& sheet) {
        activate(sheet);
        QTableView& fair = list(sheet, 0);
        fair.setFocus();
        QStringList lines = copiedLines(fair);
        ASSERT_EQ(lines.size(), 12) << "a header, ten rows, and the last line's end";
        EXPECT_EQ(lines[0], "Страйк\tКОЛЛ\tПУТ");
        EXPECT_EQ(lines[1], "10000\t" + row(fair, 0)[1] + "\t" + row(fair, 0)[2]);
        EXPECT_EQ(lines[5], "14000\t986.96\t692.16") << "the texts the cells show";
        EXPECT_EQ(lines[11], "");

        showPage(sheet, 1);
        QTest::mouseClick(&radio(sheet, 1016), Qt::LeftButton);
        // The key goes to a radio button this time: the copy must work from any control of the
        // page, not just from the list.
        lines = copiedLines(radio(sheet, 1016));
        ASSERT_EQ(lines.size(), 12);
        EXPECT_EQ(lines[0], "Страйк\tДельта\tГамма\tТета\tВега\tРо");
        EXPECT_EQ(lines[5], "14000\t-0.407\t0.000179\t4.741\t27.381\t-1.730")
            << "the puts shown, columns beyond the visible width included";
    });
}

TEST_F(ResultsSheetTest, TheListsContextMenusCopyTheirPage) {
    open([&](ResultsSheet& sheet) {
        activate(sheet);
        QTableView& fair = list(sheet, 0);
        const QPoint cell = fair.visualRect(fair.model()->index(2, 1)).center();
        // Sent to the native window and not to the list, so that Qt derives the context menu
        // request from the click itself. The cell is in viewport coordinates and has to be mapped
        // to the sheet.
        QTest::mouseClick(sheet.windowHandle(), Qt::RightButton, {},
                          fair.viewport()->mapTo(&sheet, cell));
        QMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr) << "a right click on the list";
        ASSERT_EQ(menu->actions().size(), 1);
        QAction* copy = menu->actions().front();
        EXPECT_EQ(copy->text(), "Копировать");
        EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));
        // The action is triggered after its menu has closed, so it has to outlive the popup.
        menu->close();
        QGuiApplication::clipboard()->clear();
        copy->trigger();
        EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Страйк\tКОЛЛ\tПУТ\n10000\t"));

        showPage(sheet, 1);
        QTableView& greeks = list(sheet, 1);
        // A request with the Keyboard reason stands in for the Menu key; it is sent to the
        // viewport with both local and global positions.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              greeks.viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(greeks.viewport(), &key);
        ASSERT_NE(openMenu(), nullptr) << "the Menu key on the list";
        openMenu()->close();
        QTest::keyClick(&greeks, Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_NE(openMenu(), nullptr) << "Shift+F10";
        openMenu()->actions().front()->trigger();
        openMenu()->close();
        EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Страйк\tДельта\t"));
    });
}

TEST_F(ResultsSheetTest, AHundredThousandRowsAreCopiedWhole) {
    CalcParams& p = calcParams();
    p.price = 60000;
    p.strikeStep = 1;
    p.strikeCount = 100000;
    open([&](ResultsSheet& sheet) {
        activate(sheet);
        const QStringList lines = copiedLines(list(sheet, 0));
        ASSERT_EQ(lines.size(), 100002);
        EXPECT_EQ(lines[100000].section('\t', 0, 0), "110000");
        EXPECT_EQ(lines[100000], row(list(sheet, 0), 99999).join('\t'));
    });
}

}  // namespace
}  // namespace velmora
