// Speed of the position window's "Таблица" and "Греки" tabs on their real widgets, offscreen, at
// 1600 x 1000, on a 20-leg position on the five expiries: the table of 50 dates x 200 prices
// computed alone, and on the widget a new scenario (volatility shift) until painted, a scroll
// step down and across until painted, a resize step until painted and a paint of the whole table;
// the greeks tab's four charts at a new date and at a new scenario until painted.
//
// Each step until painted is a repaint of the widget it changed, after the layouts that follow a
// resize; a scroll step repaints the whole table, as a platform that cannot move the pixels does.
//
//   velmora_position_tabs_bench [--runs N]
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QtTest/QTest>

#include "gui/position/greeks/greeks_tab.h"
#include "gui/position/table/profit_table_model.h"
#include "gui/position/table/profit_table_tab.h"
#include "position/dates.h"
#include "position/engine.h"
#include "position/profit_grid.h"
#include "position/profit_table.h"
#include "position/table_dates.h"
#include "settings/qt_text.h"
#include "bench_position.h"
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
    const auto over = std::count_if(samples.begin(), samples.end(),
                                    [](double ms) { return ms > kFrameMs; });
    std::printf("  %-44s %8.3f / %8.3f / %8.3f   %3td\n", what, median(samples),
                percentile(samples, 0.95), slowest(samples), over);
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::readOptions(argc, argv);
    const int runs = std::max(options.runs, 41);
    QApplication app(argc, argv);
    bench::failOnMessages();

    const QSize size(1600, 1000);
    const Position position = bench::twentyLegs();
    const PositionEngine engine = engineAt(position, 0.0);
    const PositionEngine shifted = engineAt(position, 0.01);
    const std::vector<SYSTEMTIME> dates = evenlySpacedDates(engine, 50);
    const PriceGrid prices{9000.0, 20000.0, 200};
    if (dates.size() != 50) {
        std::fprintf(stderr, "%zu dates, not 50\n", dates.size());
        return 1;
    }

    std::vector<double> table;
    for (int i = 0; i < runs; ++i) {
        ProfitGrid grid;
        std::vector<std::u16string> messages;
        const Clock::time_point start = Clock::now();
        fillProfitGrid(i % 2 == 0 ? shifted : engine, dates, prices, grid, messages);
        table.push_back(millisecondsSince(start));
    }

    ProfitTableTab tab;
    tab.resize(size);
    tab.setPriceRange(prices.from, prices.to);
    tab.setPriceCount(prices.count);
    tab.setEngine(engine);
    if (!tab.setDateList(toQString(dateListText(engine, dates)))) {
        std::fprintf(stderr, "the dates were refused\n");
        return 1;
    }
    tab.show();
    if (!QTest::qWaitForWindowExposed(&tab)) {
        std::fprintf(stderr, "the table tab was not shown\n");
        return 1;
    }
    QApplication::processEvents();
    if (tab.model().rowCount() != 50 || tab.model().columnCount() != 200) {
        std::fprintf(stderr, "the table is %d x %d\n", tab.model().rowCount(),
                     tab.model().columnCount());
        return 1;
    }
    QTableView& view = tab.tableView();
    QScrollBar& down = *view.verticalScrollBar();
    QScrollBar& across = *view.horizontalScrollBar();
    std::vector<double> scenario, scrollDown, scrollAcross, resize, paint;
    for (int i = 0; i < runs; ++i) {
        Clock::time_point start = Clock::now();
        tab.setEngine(i % 2 == 0 ? shifted : engine);
        view.viewport()->repaint();
        scenario.push_back(millisecondsSince(start));

        start = Clock::now();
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

    GreeksTab greeks;
    greeks.resize(size);
    greeks.setEngine(engine);
    greeks.setPriceRange(prices.from, prices.to);
    greeks.show();
    if (!QTest::qWaitForWindowExposed(&greeks)) {
        std::fprintf(stderr, "the greeks tab was not shown\n");
        return 1;
    }
    std::vector<double> greeksDate, greeksScenario;
    for (int i = 0; i < runs; ++i) {
        Clock::time_point start = Clock::now();
        greeks.setDate(*daysLater(kNow, 1 + i % 200));
        greeks.repaint();
        greeksDate.push_back(millisecondsSince(start));

        start = Clock::now();
        greeks.setEngine(i % 2 == 0 ? shifted : engine);
        greeks.repaint();
        greeksScenario.push_back(millisecondsSince(start));
    }

    std::printf("position tabs %dx%d, 20 legs, %d runs (median / 95th percentile / slowest, ms;"
                " steps over 16 ms):\n",
                size.width(), size.height(), runs);
    printRow("table of 50 dates x 200 prices computed", table);
    printRow("table tab: new scenario to painted", scenario);
    printRow("table tab: scroll step down to painted", scrollDown);
    printRow("table tab: scroll step across to painted", scrollAcross);
    printRow("table tab: resize step to painted", resize);
    printRow("table tab: whole tab painted", paint);
    printRow("greeks tab: new date to painted (4 charts)", greeksDate);
    printRow("greeks tab: new scenario to painted", greeksScenario);
    return 0;
}
