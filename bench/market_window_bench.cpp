// Speed of the market in the position window on its real widgets, offscreen, chart at 1600 x
// 1000: a chain of five expiries of 200 strikes (2000 rows) imported into a 20-leg book on them,
// from the file read to the window painted with the new market (chart, legs, dock and the tab
// shown: the summary, then the chain's tab with its quotes' figures), under Black's and Whaley's
// models and the binomial tree's (whose market and figures are solved off the window's thread:
// there the time runs to the market adopted and painted, or the tab filled); and the "Цепочка"
// tab of 200 strikes scrolled a row and a page at a time, each step until its table has painted.
// Beside each import, the longest the window's thread was busy without a break. The settings go
// to a temporary folder.
//
//   velmora_market_window_bench [--runs N]
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "gui/position/chain/chain_tab.h"
#include "gui/position/chain/import_controller.h"
#include "gui/position/document/position_document.h"
#include "gui/position/panels/market_panel.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/window/position_window.h"
#include "market/chain_figures.h"
#include "market/chain_reader.h"
#include "position/market_from_chain.h"
#include "position/position.h"
#include "position_window_timing.h"
#include "synthetic_chain.h"
#include "widget_timing.h"

namespace {

using namespace velmora;
using bench::Clock;
using bench::fitChart;
using bench::median;
using bench::millisecondsSince;
using bench::slowest;

// Four legs on each of the chain's five monthly expiries around the money.
Position twentyLegs(PricingModel model) {
    Position p;
    p.market.now = bench::kNow;
    p.market.rate = 0.05;
    p.market.futuresPrice = 14200.0;
    p.market.volatility = 0.3;
    p.model = model;
    for (int e = 0; e < 5; ++e) {
        ExpiryMarket expiry;
        expiry.date = SYSTEMTIME{2026, static_cast<std::uint16_t>(4 + e), 0, 12};
        expiry.futuresPrice = 14200.0 + 25.0 * e;
        expiry.volatility = 0.3;
        p.market.expiries.push_back(expiry);
        const double strikes[] = {13000.0, 14000.0, 15000.0, 16000.0};
        for (int k = 0; k < 4; ++k) {
            PositionLeg leg;
            leg.kind = k % 2 == 0 ? LegKind::call : LegKind::put;
            leg.expiry = expiry.date;
            leg.strike = strikes[k];
            leg.quantity = (k + e) % 2 == 0 ? 2 : -3;
            leg.entry = 300.0 + 40.0 * k;
            p.legs.push_back(leg);
        }
    }
    return p;
}

// What an import changes on screen, painted.
void untilPainted(PositionWindow& window) {
    bench::untilPainted(window);
    window.findChild<QDockWidget*>(QStringLiteral("legsDock"))->repaint();
    window.marketPanel().repaint();
}

struct Import {
    std::vector<double> adopted;  // to the market in the position (at once but under the tree)
    std::vector<double> total;
    std::vector<double> busy;
};

Import measureImport(PositionWindow& window, const QString& path, int runs) {
    Import out;
    bench::BusyWatch watch;
    for (int run = 0; run < runs; ++run) {
        window.document().undoStack().clear();
        watch.start();
        const Clock::time_point start = Clock::now();
        if (!window.imports().importPath(path)) {
            std::fprintf(stderr, "the chain was not imported\n");
            std::exit(1);
        }
        while (window.imports().solving()) {
            QTest::qWait(1);
        }
        out.adopted.push_back(millisecondsSince(start));
        untilPainted(window);
        out.total.push_back(millisecondsSince(start));
        out.busy.push_back(watch.stop());
    }
    return out;
}

// Scroll steps of the chain's table, each until painted: `pages` a page at a time, else a row.
std::vector<double> measureScroll(QTableView& view, bool pages, int steps) {
    QScrollBar& bar = *view.verticalScrollBar();
    std::vector<double> times;
    int direction = 1;
    for (int i = 0; i < steps; ++i) {
        const int step = pages ? bar.pageStep() : bar.singleStep();
        if (bar.value() + direction * step > bar.maximum() || bar.value() + direction * step < 0) {
            direction = -direction;
        }
        const Clock::time_point start = Clock::now();
        bar.setValue(bar.value() + direction * step);
        view.viewport()->repaint();
        times.push_back(millisecondsSince(start));
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::readOptions(argc, argv);
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", (settings.path() + "/state").toLocal8Bit());
    QApplication app(argc, argv);
    bench::failOnMessages();

    const QString chain = settings.filePath(QStringLiteral("chain-5x200.csv"));
    {
        const std::string text = bench::chainText(5, 200);
        QFile out(chain);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size())) {
            std::fprintf(stderr, "the chain could not be written\n");
            return 1;
        }
    }
    std::printf(
        "market in the position window: 5 expiries x 200 strikes (2000 rows), 20 legs "
        "(median / slowest, ms; the longest busy stretch of the window's thread beside):\n");
    for (const auto& [model, name] :
         {std::pair{PricingModel::black, "black"}, std::pair{PricingModel::whaley, "whaley"},
          std::pair{PricingModel::binomial, "binomial"}}) {
        // The tree takes seconds an import: a few runs tell.
        const int runs = model == PricingModel::binomial ? std::min(options.runs, 3)
                                                         : std::max(options.runs, 21);
        const Position book = twentyLegs(model);
        PositionWindow window([&book] { return book; });
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fprintf(stderr, "the window was not shown\n");
            return 1;
        }
        fitChart(window, QSize(1600, 1000));
        window.refreshNow();
        untilPainted(window);
        const Import im = measureImport(window, chain, runs);
        // The two solves of the chain's quotes inside it: the market's, and the chain tab's
        // figures (implied volatilities, smiles, deltas).
        const std::string text = bench::chainText(5, 200);
        ChainReadOptions read;
        read.terms = valuationTerms(book);
        const ChainReadResult reading = readChain(text, read);
        std::vector<double> market;
        std::vector<double> figures;
        for (int run = 0; run < runs; ++run) {
            Clock::time_point start = Clock::now();
            const MarketFromChain made = marketFromChain(reading, book, MarketFromChainOptions{});
            market.push_back(millisecondsSince(start));
            start = Clock::now();
            const std::vector<ExpiryFigures> f =
                chainFigures(*reading.chain, read.terms, FitKind::svi);
            figures.push_back(millisecondsSince(start));
        }
        std::printf(
            "  %s, %d runs: import to the window painted %8.3f / %8.3f   busy %7.3f / %7.3f\n"
            "    to the market adopted %8.3f; the market from the chain %8.3f, the "
            "chain's figures %8.3f\n",
            name, runs, median(im.total), slowest(im.total), median(im.busy), slowest(im.busy),
            median(im.adopted), median(market), median(figures));
        // With the chain's tab shown, its quotes' figures are solved and painted too.
        window.tabs().setCurrentWidget(&window.chainTab());
        window.chainTab().expiryList().setCurrentIndex(2);
        untilPainted(window);
        const Import shown = measureImport(window, chain, runs);
        std::printf("    the same with the Цепочка tab shown %8.3f / %8.3f   busy %7.3f / %7.3f\n",
                    median(shown.total), slowest(shown.total), median(shown.busy),
                    slowest(shown.busy));
        if (model == PricingModel::black) {
            QTableView& view = window.chainTab().view();
            const std::vector<double> rows = measureScroll(view, false, 200);
            const std::vector<double> pages = measureScroll(view, true, 100);
            std::printf(
                "  chain tab, %d strikes, table %dx%d: a row's scroll %7.3f / %7.3f, a "
                "page's %7.3f / %7.3f\n",
                window.chainTab().model().rowCount(), view.width(), view.height(), median(rows),
                slowest(rows), median(pages), slowest(pages));
        }
        std::fflush(stdout);
    }
    return 0;
}
