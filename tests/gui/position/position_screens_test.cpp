// The position window's pictures at the sizes it must work at: what it shows of a calendar and
// of a hedged short straddle, saved in the build tree's screenshots folder.
#include <QTabWidget>

#include "gui/position/price_chart_view.h"
#include "gui/position/summary_form.h"
#include "position_window_fixture.h"

namespace velmora {
namespace {

using test::PositionWindowTest;

TEST_F(PositionWindowTest, ShowsTheCalendarAtTheSizesItWorksAt) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    for (const QSize size : {QSize(1280, 800), QSize(1024, 640)}) {
        window.resize(size);
        QTest::qWait(50);
        test::expectScreen(window,
                           QStringLiteral("position-calendar-%1x%2.png").arg(size.width()).arg(size.height()),
                           size, {QStringLiteral("Сводка"), QStringLiteral("Экспирация")});
    }
}

TEST_F(PositionWindowTest, ShowsTheHedgedShortStraddle) {
    PositionWindow& window = shown(example(QStringLiteral("hedged-short-straddle.json")));
    QTest::qWait(50);
    test::expectScreen(window, QStringLiteral("position-straddle.png"), QSize(1280, 800),
                       {QStringLiteral("Сводка")});
}

}  // namespace
}  // namespace velmora
