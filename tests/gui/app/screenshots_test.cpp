#include <QDir>
#include <QImage>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/app/app_icon.h"
#include "gui/app/main_window.h"
#include "gui/app/parameters_page.h"
#include "gui/widgets/dialog_builder.h"
#include "gui/results/results_sheet.h"
#include "support/gui_fixture.h"

namespace velmora {
namespace {

class ScreenshotsTest : public test::GuiTest {
protected:
    static void save(QWidget& widget, const QString& name) { test::saveScreenshot(widget, name); }
};

// Saves every screen of this window into the build tree, to look at.
TEST_F(ScreenshotsTest, SavesTheParametersTheSheetPagesAndTheAboutBox) {
    setIconLoader(iconResource);
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    save(window, "parameters.png");

    expectModal([](QDialog& dialog) {
        auto& sheet = static_cast<ResultsSheet&>(dialog);
        save(sheet, "results-fair-values.png");
        QTabBar* bar = sheet.tabs().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        save(sheet, "results-greeks.png");
    });
    QTest::mouseClick(findControl(window.page(), 1005), Qt::LeftButton);

    expectModal([](QDialog& box) { save(box, "about.png"); });
    window.runCommand(40003);
    setIconLoader({});
}

}  // namespace
}  // namespace velmora
