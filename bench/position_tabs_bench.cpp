// Speed of the position window's "Таблица" and "Греки" tabs on their real widgets, offscreen, at
// 1600 x 1000, on a 20-leg position on the five expiries, under each pricing model: the table of
// 50 dates x 200 prices (under the binomial model 12 x 48, within the window's bound of a table's
// work) computed alone, and on the widget a new scenario (volatility shift) until painted; under
// Black's model also a scroll step down and across until painted, a resize step until painted and a
// paint of the whole table; the greeks tab's four charts at a new date and at a new scenario until
// painted. "Until painted" waits for what a tab computes off the window's thread (under the
// binomial model); beside each such step, the longest the window's thread was busy without a break.
//
// Each step until painted is a repaint of the widget it changed, after the layouts that follow a
// resize; a scroll step repaints the whole table, as a platform that cannot move the pixels does.
//
//   velmora_position_tabs_bench [--runs N]   (N runs under Black and Whaley, N/8 under the tree)
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QtTest/QTest>

#include "bench_position.h"
#include "gui/position/greeks/greeks_tab.h"
#include "gui/position/table/profit_table_model.h"
#include "gui/position/table/profit_table_tab.h"
#include "position/dates.h"
#include "position/engine.h"
#include "position/profit_grid.h"
#include "position/profit_table.h"
#include "position/table_dates.h"
#include "settings/qt_text.h"
#include "widget_timing.h"

namespace {

using namespace velmora;
using bench::Clock;
using bench::median;
using bench::millisecondsSince;
using bench::slowest;

constexpr SYSTEMTIME kNow = bench::kPositionNow;

// The value that `share` of the samples do not exceed.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

PositionEngine engineAt(const Position& p, double shift) {
    std::vector<std::u16string> messages;
    return *PositionEngine::make(p, Scenario{shift}, messages);
}

// A frame's budget at 60 frames a second.
constexpr double kFrameMs = 16.0;

void printRow(const char* what, const std::vector<double>& samples) {
    const auto over =
        std::count_if(samples.begin(), samples.end(), [](double ms) { return ms > kFrameMs; });
    std::printf("  %-44s %8.3f / %8.3f / %8.3f   %3td\n", what, median(samples),
                percentile(samples, 0.95), slowest(samples), over);
}

// A step until painted, with the longest busy stretch of the window's thread during it.
struct Step {
    std::vector<double> painted;
    std::vector<double> busy;
};

template <class Change, class Widget>
void time(Step& step, bench::BusyWatch& watch, Widget& widget, QWidget& painted,
          const Change& change) {
    watch.start();
    const Clock::time_point start = Clock::now();
    change();
    bench::untilComputed(widget);
    painted.repaint();
    step.painted.push_back(millisecondsSince(start));
    step.busy.push_back(watch.stop());
}

void printStep(const char* what, const Step& step) {
    printRow(what, step.painted);
    std::printf(
        "    %-42s %8.3f / %8.3f / %8.3f   %3td\n", "the longest busy stretch", median(step.busy),
        percentile(step.busy, 0.95), slowest(step.busy),
        std::count_if(step.busy.begin(), step.busy.end(), [](double ms) { return ms > kFrameMs; }));
}

// The table tab's steps on the widget under Black's model, which are the model's own alone.
void timeTableView(ProfitTableTab& tab, QSize size, int runs) {
    QTableView& view = tab.tableView();
    QScrollBar& down = *view.verticalScrollBar();
    QScrollBar& across = *view.horizontalScrollBar();
    std::vector<double> scrollDown, scrollAcross, resize, paint;
    for (int i = 0; i < runs; ++i) {
        Clock::time_point start = Clock::now();
        down.setValue(i % 2 == 0 ? down.value() + down.singleStep() * 3 : down.value() - 1);
        view.viewport()->repaint();
        scrollDown.push_back(millisecondsSince(start));

        start = Clock::now();
        across.setValue(i % 2 == 0 ? across.value() + across.singleStep() * 3 : across.value() - 1);
        view.viewport()->repaint();
        scrollAcross.push_back(millisecondsSince(start));

        start = Clock::now();
        tab.resize(i % 2 == 0 ? QSize(1580, 985) : size);
        // The layouts follow, as before the next frame; then the frame.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        tab.repaint();
        resize.push_back(millisecondsSince(start));

        start = Clock::now();
        tab.repaint();
        paint.push_back(millisecondsSince(start));
    }
    printRow("table tab: scroll step down to painted", scrollDown);
    printRow("table tab: scroll step across to painted", scrollAcross);
    printRow("table tab: resize step to painted", resize);
    printRow("table tab: whole tab painted", paint);
}

// One model's figures; false when the tabs could not be shown.
bool timeModel(PricingModel model, const char* name, int runs, std::int32_t rows,
               std::int32_t columns) {
    const QSize size(1600, 1000);
    Position position = bench::twentyLegs();
    position.model = model;
    const PositionEngine engine = engineAt(position, 0.0);
    const PositionEngine shifted = engineAt(position, 0.01);
    const std::vector<SYSTEMTIME> dates = evenlySpacedDates(engine, rows);
    const PriceGrid prices{9000.0, 20000.0, columns};
    if (dates.size() != static_cast<std::size_t>(rows)) {
        std::fprintf(stderr, "%zu dates, not %d\n", dates.size(), rows);
        return false;
    }

    std::vector<double> table;
    for (int i = 0; i < runs; ++i) {
        ProfitGrid grid;
        std::vector<std::u16string> messages;
        const Clock::time_point start = Clock::now();
        fillProfitGrid(i % 2 == 0 ? shifted : engine, dates, prices, grid, messages);
        table.push_back(millisecondsSince(start));
    }

    bench::BusyWatch watch;
    ProfitTableTab tab;
    tab.resize(size);
    tab.setPriceRange(prices.from, prices.to);
    tab.setPriceCount(prices.count);
    tab.setEngine(engine);
    if (!tab.setDateList(toQString(dateListText(engine, dates)))) {
        std::fprintf(stderr, "the dates were refused\n");
        return false;
    }
    tab.show();
    if (!QTest::qWaitForWindowExposed(&tab)) {
        std::fprintf(stderr, "the table tab was not shown\n");
        return false;
    }
    if (tab.model().rowCount() != rows || tab.model().columnCount() != columns) {
        std::fprintf(stderr, "the table is %d x %d: %s\n", tab.model().rowCount(),
                     tab.model().columnCount(), qPrintable(tab.message()));
        return false;
    }
    Step tableScenario;
    for (int i = 0; i < runs; ++i) {
        time(tableScenario, watch, tab, *tab.tableView().viewport(),
             [&] { tab.setEngine(i % 2 == 0 ? shifted : engine); });
    }

    GreeksTab greeks;
    greeks.resize(size);
    greeks.setEngine(engine);
    greeks.setPriceRange(prices.from, prices.to);
    greeks.show();
    if (!QTest::qWaitForWindowExposed(&greeks)) {
        std::fprintf(stderr, "the greeks tab was not shown\n");
        return false;
    }
    Step greeksDate, greeksScenario;
    for (int i = 0; i < runs; ++i) {
        time(greeksDate, watch, greeks, greeks,
             [&] { greeks.setDate(*daysLater(kNow, 1 + i % 200)); });
        time(greeksScenario, watch, greeks, greeks,
             [&] { greeks.setEngine(i % 2 == 0 ? shifted : engine); });
    }

    std::printf("  %s, %d runs, the table %d dates x %d prices:\n", name, runs, rows, columns);
    printRow("table computed", table);
    printStep("table tab: new scenario to painted", tableScenario);
    if (model == PricingModel::black) {
        timeTableView(tab, size, runs);
    }
    printStep("greeks tab: new date to painted (4 charts)", greeksDate);
    printStep("greeks tab: new scenario to painted", greeksScenario);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::readOptions(argc, argv);
    const int runs = std::max(options.runs, 41);
    QApplication app(argc, argv);
    bench::failOnMessages();
    std::printf(
        "position tabs 1600x1000, 20 legs (median / 95th percentile / slowest, ms;"
        " steps over 16 ms):\n");
    return timeModel(PricingModel::black, "black", runs, 50, 200) &&
                   timeModel(PricingModel::whaley, "whaley", runs, 50, 200) &&
                   timeModel(PricingModel::binomial, "binomial", std::max(runs / 8, 3), 12, 48)
               ? 0
               : 1;
}
