/*
 * Walks one main window through its screens in a fixed order, parameters page, both results pages,
 * then the about box, and hands each to expectScreen with a picture name, a size and required
 * texts. Each dialog's checks are queued with expectModal before the action that opens it.
 */
#include <QDir>
#include <QImage>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/app/app_icon.h"
#include "gui/app/main_window.h"
#include "gui/app/parameters_page.h"
#include "gui/results/results_sheet.h"
#include "gui/widgets/dialog_builder.h"
#include "support/gui_fixture.h"

namespace velmora {
namespace {

using ScreenshotsTest = test::GuiTest;

// Every screen of this window, saved into the build tree to look at, at its size, drawn, and
// with the texts it must show.
TEST_F(ScreenshotsTest, TheParametersTheSheetPagesAndTheAboutBoxShowWhatTheyMust) {
    // Set before the window is built, so that icons requested during construction already go
    // through this loader.
    setIconLoader(iconResource);
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    test::expectScreen(window, "parameters.png", QSize(240, 294),
                       {"Velmora", "Цена:", "Rf:", "Волатил.:", "Шаг: ", "Кол-во: ",
                        "Дата истечения: ", "Рассчитать опц.цены/греки",
                        "Страйки: ", "Предложить варианты\nспредов/комбинаций ", "14300", "0.07"});

    // Registered ahead of the click below, because a modal dialog holds up its opener until it
    // closes.
    expectModal([](QDialog& dialog) {
        auto& sheet = static_cast<ResultsSheet&>(dialog);
        // Taken on the first page and reused after the tab switch, so a page change that resizes
        // the sheet fails.
        const QSize size = dialog.size();
        test::expectScreen(sheet, "results-fair-values.png", size, {"Страйк", "КОЛЛ", "ПУТ"});
        QTabBar* bar = sheet.tabs().tabBar();
        // Tab indices start at 0, so 1 is the second page; tabRect is in the bar's own
        // coordinates, as mouseClick expects.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        test::expectScreen(sheet, "results-greeks.png", size,
                           {"КОЛЛ", "ПУТ", "Страйк", "Дельта", "Гамма", "Тета", "Вега", "Ро"});
        EXPECT_EQ(size, QSize(240, 268)) << "the sheet covers the window's content";
    });
    QTest::mouseClick(findControl(window.page(), 1005), Qt::LeftButton);

    expectModal([](QDialog& box) {
        test::expectScreen(box, "about.png", box.size(),
                           {"Velmora 1.01", "Расчёт опционов", "Группа разработки Velmora"});
    });
    window.runCommand(40003);
    // The loader outlives the window object, so it is cleared for later tests in this process.
    setIconLoader({});
}

}  // namespace
}  // namespace velmora
