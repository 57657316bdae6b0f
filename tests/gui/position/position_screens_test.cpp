// The position window's pictures at the sizes it must work at: what it shows of a calendar and
// of a hedged short straddle, saved in the build tree's screenshots folder.
#include <QTabWidget>

#include "gui/position/panels/price_chart_view.h"
#include "gui/position/panels/summary_form.h"
#include "position_window_fixture.h"
#include "support/event_waits.h"

namespace velmora {
namespace {

using test::PositionWindowTest;

// Once the window has laid itself out again (a new size, another tab) and its summary shows the
// present state: what its picture must show.
void settle(PositionWindow& window) {
    ASSERT_TRUE(test::runPendingEvents());
    window.finishSummary();
    ASSERT_TRUE(test::runPendingEvents());
}

TEST_F(PositionWindowTest, ShowsTheCalendarAtTheSizesItWorksAt) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    for (const QSize size : {QSize(1280, 800), QSize(1024, 640)}) {
        window.resize(size);
        settle(window);
        test::expectScreen(
            window,
            QStringLiteral("position-calendar-%1x%2.png").arg(size.width()).arg(size.height()),
            size, {QStringLiteral("Сводка"), QStringLiteral("Экспирация")});
    }
}

// A 3840 x 2160 screen at zoom 4 has 960 x 540 logical pixels: the window fits, and its chart
// keeps a usable size beside the legs, the market and the summary.
TEST_F(PositionWindowTest, FitsTheSmallestScreenOfItsZooms) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    const QSize least = window.minimumSizeHint();
    EXPECT_LE(least.width(), 960);
    EXPECT_LE(least.height(), 540);
    window.resize(960, 540);
    settle(window);
    EXPECT_EQ(window.size(), QSize(960, 540));
    EXPECT_GE(window.chartView().width(), 480);
    EXPECT_GE(window.chartView().height(), 120);
    test::saveScreenshot(window, QStringLiteral("position-calendar-960x540.png"));
}

TEST_F(PositionWindowTest, ShowsTheHedgedShortStraddle) {
    PositionWindow& window = shown(example(QStringLiteral("hedged-short-straddle.json")));
    settle(window);
    test::expectScreen(window, QStringLiteral("position-straddle.png"), QSize(1280, 800),
                       {QStringLiteral("Сводка")});
}

// The table and the greeks below the chart, at the sizes the window works at.
TEST_F(PositionWindowTest, ShowsTheTableAndTheGreeksTabs) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    for (const QSize size : {QSize(1280, 800), QSize(1024, 640), QSize(960, 540)}) {
        window.resize(size);
        for (const auto& [tab, name] :
             {std::pair{1, QStringLiteral("table")}, std::pair{2, QStringLiteral("greeks")}}) {
            window.tabs().setCurrentIndex(tab);
            settle(window);
            test::expectScreen(window,
                               QStringLiteral("position-%1-%2x%3.png")
                                   .arg(name)
                                   .arg(size.width())
                                   .arg(size.height()),
                               size, {QStringLiteral("Таблица"), QStringLiteral("Греки")});
            EXPECT_GE(window.chartView().height(), 120)
                << name.toStdString() << ' ' << size.width();
        }
        window.tabs().setCurrentIndex(0);
    }
}

}  // namespace
}  // namespace velmora
