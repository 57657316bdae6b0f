// Speed of the position window on its real widgets, offscreen, with a 20-leg position on the five
// expiries and the chart at 1600 x 1000: opening the file until the whole window has painted, a
// step of the date slider until the chart has painted (the date curve, the legs' figures and the
// summary recomputed), and an edit of a strike cell until the chart has painted (everything
// recomputed). The settings go to a temporary folder.
//
//   velmora_position_window_bench [--runs N]
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QAbstractItemModel>
#include <QApplication>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "gui/position/legs/legs_model.h"
#include "gui/position/document/position_document.h"
#include "gui/position/window/position_window.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/panels/scenario_panel.h"
#include "position/dates.h"
#include "position/position_file.h"
#include "widget_timing.h"

namespace {

using namespace velmora;
using bench::Clock;
using bench::median;
using bench::millisecondsSince;
using bench::slowest;

// Four legs on each expiry: a call and a put bought and sold at strikes around the money, the
// expiries' futures prices a little apart.
Position twentyLegs() {
    Position p;
    p.market = makeMarket(*readIsoDateTime("2025-01-20T10:00"), 0.07, 14300.0, 0.3);
    for (std::size_t e = 0; e < 5; ++e) {
        p.market.expiries[e].futuresPrice = 14300.0 + 60.0 * static_cast<double>(e);
        p.market.expiries[e].volatility = 0.3 - 0.01 * static_cast<double>(e);
        const double strikes[] = {13000.0, 14000.0, 15000.0, 16000.0};
        for (int k = 0; k < 4; ++k) {
            PositionLeg leg;
            leg.kind = k % 2 == 0 ? LegKind::call : LegKind::put;
            leg.expiry = p.market.expiries[e].date;
            leg.strike = strikes[k] + 250.0 * static_cast<double>(e);
            leg.quantity = (k + static_cast<int>(e)) % 2 == 0 ? 2 : -3;
            leg.entry = 300.0 + 40.0 * k + 25.0 * static_cast<double>(e);
            p.legs.push_back(leg);
        }
    }
    return p;
}

// The window's size that gives its chart `chart`.
void fitChart(PositionWindow& window, QSize chart) {
    for (int i = 0; i < 8 && window.chartView().size() != chart; ++i) {
        const QSize now = window.chartView().size();
        window.resize(window.size() + chart - now);
        QTest::qWait(20);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::readOptions(argc, argv);
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", (settings.path() + "/state").toLocal8Bit());  // its recovery copies
    const int runs = std::max(options.runs, 21);
    QApplication app(argc, argv);
    bench::failOnMessages();

    const Position position = twentyLegs();
    const QString file = settings.filePath(QStringLiteral("twenty.json"));
    std::vector<std::u16string> messages;
    if (!writePositionFile(file.toStdString(), position, messages)) {
        std::fprintf(stderr, "the position could not be written\n");
        return 1;
    }
    PositionWindow window([&position] { return position; });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    fitChart(window, QSize(1600, 1000));
    PriceChartView& chart = window.chartView();
    QSlider& slider = window.scenarioPanel().dateSlider();
    LegsModel& legs = window.legsModel();

    std::vector<double> open, step, edit;
    for (int i = 0; i < runs; ++i) {
        window.document().markSaved(file);  // the edit of the last run is let go unasked
        Clock::time_point start = Clock::now();
        window.files().openPath(file);
        QApplication::processEvents();
        window.repaint();
        open.push_back(millisecondsSince(start));

        for (int k = 0; k < 5; ++k) {
            start = Clock::now();
            slider.setValue((slider.value() + 7) % std::max(slider.maximum(), 1));
            QApplication::processEvents();
            chart.repaint();
            step.push_back(millisecondsSince(start));
        }

        const QModelIndex strike = legs.index(i % 20, 2);
        start = Clock::now();
        legs.setData(strike, QString::number(14000 + 50 * (i % 2)), Qt::EditRole);
        QApplication::processEvents();
        chart.repaint();
        edit.push_back(millisecondsSince(start));
    }
    std::printf(
        "position window, 20 legs on 5 expiries, chart %dx%d, %d runs (median / slowest, ms):\n"
        "  open the file to the whole window painted %7.3f / %7.3f\n"
        "  date slider step to the chart painted     %7.3f / %7.3f\n"
        "  strike cell edit to the chart painted      %7.3f / %7.3f\n",
        chart.width(), chart.height(), runs, median(open), slowest(open), median(step),
        slowest(step), median(edit), slowest(edit));
    return 0;
}
