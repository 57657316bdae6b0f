// Speed of the position window on its real widgets, offscreen, with a 20-leg position on the five
// expiries and the chart at 1600 x 1000, under each pricing model: opening the file until the
// whole window has painted, a step of the date slider until the chart has painted (the date
// curve, the legs' figures and the summary recomputed), and an edit of a strike cell until the
// chart has painted (everything recomputed), and on to the summary's analysis of it; under the
// American models also with the "Таблица" and the "Греки" tab shown below the chart, each step
// then until the tab has painted too. "Until painted" waits for what the window computes off its
// thread; beside each figure, the longest the window's thread was busy without a break (a timer
// of 0 ms on that thread notes the gaps between its turns). The settings go to a temporary folder.
//
//   velmora_position_window_bench [--runs N]   (N runs under Black and Whaley, N/4 under the tree)
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QAbstractItemModel>
#include <QApplication>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "gui/position/document/position_document.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/panels/scenario_panel.h"
#include "gui/position/window/position_window.h"
#include "position/dates.h"
#include "position/position_file.h"
#include "position_window_timing.h"
#include "widget_timing.h"

namespace {

using namespace velmora;
using bench::Clock;
using bench::fitChart;
using bench::median;
using bench::millisecondsSince;
using bench::slowest;
using bench::untilPainted;

// Four legs on each expiry: a call and a put bought and sold at strikes around the money, the
// expiries' futures prices a little apart.
Position twentyLegs(PricingModel model) {
    Position p;
    p.market = makeMarket(*readIsoDateTime("2025-01-20T10:00"), 0.07, 14300.0, 0.3);
    p.model = model;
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

struct Figures {
    std::vector<double> open, step, edit, summary;
    std::vector<double> openBusy, stepBusy, editBusy;
};

Figures measure(PositionWindow& window, const QString& file, int runs) {
    QSlider& slider = window.scenarioPanel().dateSlider();
    LegsModel& legs = window.legsModel();
    bench::BusyWatch busy;
    Figures f;
    for (int i = 0; i < runs; ++i) {
        window.document().markSaved(file);  // the edit of the last run is let go unasked
        busy.start();
        Clock::time_point start = Clock::now();
        window.files().openPath(file);
        untilPainted(window);
        window.repaint();
        f.open.push_back(millisecondsSince(start));
        f.openBusy.push_back(busy.stop());

        for (int k = 0; k < 5; ++k) {
            busy.start();
            start = Clock::now();
            slider.setValue((slider.value() + 7) % std::max(slider.maximum(), 1));
            untilPainted(window);
            f.step.push_back(millisecondsSince(start));
            f.stepBusy.push_back(busy.stop());
        }

        const QModelIndex strike = legs.index(i % 20, 2);
        busy.start();
        start = Clock::now();
        legs.setData(strike, QString::number(14000 + 50 * (i % 2)), Qt::EditRole);
        untilPainted(window);
        f.edit.push_back(millisecondsSince(start));
        f.editBusy.push_back(busy.stop());
        window.finishSummary();  // the next run starts with nothing computing
        f.summary.push_back(millisecondsSince(start));
    }
    return f;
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

    const Position first = twentyLegs(PricingModel::black);
    PositionWindow window([&first] { return first; });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    fitChart(window, QSize(1600, 1000));
    std::printf(
        "position window, 20 legs on 5 expiries, chart %dx%d (median / slowest, ms; the "
        "longest busy stretch of the window's thread beside each):\n",
        window.chartView().width(), window.chartView().height());
    const struct {
        PricingModel model;
        const char* name;
        int runs;
        int tab;  // below the chart: 0 the summary, 1 the table, 2 the greeks
    } models[] = {{PricingModel::black, "black", runs, 0},
                  {PricingModel::whaley, "whaley", runs, 0},
                  {PricingModel::whaley, "whaley, table tab shown", runs, 1},
                  {PricingModel::whaley, "whaley, greeks tab shown", runs, 2},
                  {PricingModel::binomial, "binomial", std::max(runs / 4, 3), 0},
                  {PricingModel::binomial, "binomial, table tab shown", std::max(runs / 4, 3), 1},
                  {PricingModel::binomial, "binomial, greeks tab shown", std::max(runs / 4, 3), 2}};
    for (const auto& m : models) {
        const QString file = settings.filePath(
            QStringLiteral("twenty-%1-%2.json").arg(static_cast<int>(m.model)).arg(m.tab));
        std::vector<std::u16string> messages;
        if (!writePositionFile(file.toStdString(), twentyLegs(m.model), messages)) {
            std::fprintf(stderr, "the position could not be written\n");
            return 1;
        }
        window.tabs().setCurrentIndex(m.tab);
        const Figures f = measure(window, file, m.runs);
        std::printf(
            "  %s, %d runs:\n"
            "    open the file to the whole window painted %8.3f / %8.3f   busy %7.3f / %7.3f\n"
            "    date slider step to the chart painted     %8.3f / %8.3f   busy %7.3f / %7.3f\n"
            "    strike cell edit to the chart painted      %8.3f / %8.3f   busy %7.3f / %7.3f\n"
            "    the same edit to the summary analysed     %8.3f / %8.3f\n",
            m.name, m.runs, median(f.open), slowest(f.open), median(f.openBusy),
            slowest(f.openBusy), median(f.step), slowest(f.step), median(f.stepBusy),
            slowest(f.stepBusy), median(f.edit), slowest(f.edit), median(f.editBusy),
            slowest(f.editBusy), median(f.summary), slowest(f.summary));
        std::fflush(stdout);
    }
    return 0;
}
