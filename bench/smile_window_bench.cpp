// Speed of the "Улыбка" tab and of the probability cone on the position window's real widgets,
// offscreen: a 20-leg book on five expiries, each with an SVI smile, the chart at 1600 x 1000.
// A step of the date slider with the cone shown, until the chart has painted (the date curve, the
// cone from the front expiry's smile, the legs' figures and the summary), and without it; and on
// the smile tab (the window 1600 x 1000 with the tab below the chart), a move of the pointer over
// the chart until it has painted its crosshair and readout, with the five smiles overlaid and with
// a chain of 200 strikes on each expiry (its mids as dots, its bids and asks as bars), and a choice
// of another expiry until painted. Medians and the slowest of each, in milliseconds.
//
//   velmora_smile_window_bench [--runs N]
#include <cmath>
#include <cstdio>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "gui/position/document/position_document.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/panels/scenario_panel.h"
#include "gui/position/smile/smile_tab.h"
#include "gui/position/window/position_window.h"
#include "market/smile.h"
#include "position/dates.h"
#include "position/price_cone.h"
#include "position_window_timing.h"
#include "pricing/black.h"
#include "widget_timing.h"

namespace {

using namespace velmora;
using bench::Clock;
using bench::fitChart;
using bench::median;
using bench::millisecondsSince;
using bench::slowest;
using bench::untilPainted;

// Each expiry's SVI smile: skewed down, its level falling with the expiry.
SviParams sviOf(std::size_t e, double years) {
    const double level = 0.3 - 0.01 * static_cast<double>(e);
    return {0.6 * level * level * years, 0.25 * level * level * years / 0.1, -0.5, 0.0, 0.1};
}

// Four legs on each expiry, as the window benchmark's book, every expiry on its smile.
Position twentyLegsOnSmiles() {
    Position p;
    p.market = makeMarket(*readIsoDateTime("2025-01-20T10:00"), 0.07, 14300.0, 0.3);
    const ValuationTerms terms = valuationTerms(p);
    for (std::size_t e = 0; e < 5; ++e) {
        ExpiryMarket& expiry = p.market.expiries[e];
        expiry.futuresPrice = 14300.0 + 60.0 * static_cast<double>(e);
        const double years = yearsTo(terms, expiry.date);
        expiry.smile = Smile::ofSvi(sviOf(e, years), years);
        expiry.smile->lowestK = -0.5;
        expiry.smile->highestK = 0.5;
        expiry.volatility = expiry.smile->volatilityAt(expiry.futuresPrice, expiry.futuresPrice);
        const double strikes[] = {13000.0, 14000.0, 15000.0, 16000.0};
        for (int k = 0; k < 4; ++k) {
            PositionLeg leg;
            leg.kind = k % 2 == 0 ? LegKind::call : LegKind::put;
            leg.expiry = expiry.date;
            leg.strike = strikes[k] + 250.0 * static_cast<double>(e);
            leg.quantity = (k + static_cast<int>(e)) % 2 == 0 ? 2 : -3;
            leg.entry = 300.0 + 40.0 * k + 25.0 * static_cast<double>(e);
            p.legs.push_back(leg);
        }
    }
    return p;
}

// A chain of the market: 200 strikes on each expiry from 70 % to 130 % of its futures price, a
// call and a put at each, priced on the expiry's smile, bid and ask 1 % either side.
Chain chainOf(const Position& p) {
    Chain chain;
    const ValuationTerms terms = valuationTerms(p);
    for (const ExpiryMarket& expiry : p.market.expiries) {
        ChainExpiry e;
        e.date = expiry.date;
        e.futuresPrice = expiry.futuresPrice;
        const double years = yearsTo(terms, expiry.date);
        for (int i = 0; i < 200; ++i) {
            const double K = std::round(expiry.futuresPrice * (0.7 + 0.6 * i / 199.0));
            const double sigma = expiry.smile->volatilityAt(K, expiry.futuresPrice);
            for (const bool call : {true, false}) {
                const double price =
                    blackPrice(expiry.futuresPrice, K, p.market.rate, years, sigma, call ? 1 : 0);
                ChainQuote q;
                q.isCall = call;
                q.strike = K;
                q.bid = price * 0.99;
                q.ask = price * 1.01;
                e.quotes.push_back(q);
            }
        }
        chain.expiries.push_back(std::move(e));
    }
    return chain;
}

// Pointer moves across the plot, each until the view has painted it.
std::vector<double> hovers(PriceChartView& view, int moves) {
    const PixelRect plot = view.chart().chartLayout().plot;
    std::vector<double> times;
    for (int i = 0; i < moves; ++i) {
        const int x = plot.left + 1 + (i * 37) % std::max(plot.right - plot.left - 2, 1);
        const Clock::time_point start = Clock::now();
        QTest::mouseMove(&view, QPoint(x, (plot.top + plot.bottom) / 2));
        view.repaint();
        times.push_back(millisecondsSince(start));
    }
    return times;
}

void report(const char* what, const std::vector<double>& times) {
    std::printf("  %-58s %8.3f / %8.3f\n", what, median(times), slowest(times));
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::readOptions(argc, argv);
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", (settings.path() + "/state").toLocal8Bit());
    const int runs = std::max(options.runs, 21);
    QApplication app(argc, argv);
    bench::failOnMessages();

    const Position book = twentyLegsOnSmiles();
    PositionWindow window([&book] { return book; });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    window.refreshNow();
    fitChart(window, QSize(1600, 1000));
    window.actions().showCone->setChecked(true);
    untilPainted(window);
    std::printf(
        "position window, 20 legs on 5 expiries on SVI smiles, chart %dx%d "
        "(median / slowest, ms):\n",
        window.chartView().width(), window.chartView().height());

    QSlider& slider = window.scenarioPanel().dateSlider();
    const auto dateSteps = [&] {
        std::vector<double> steps;
        for (int i = 0; i < runs; ++i) {
            const Clock::time_point start = Clock::now();
            slider.setValue((slider.value() + 7) % std::max(slider.maximum(), 1));
            untilPainted(window);
            steps.push_back(millisecondsSince(start));
        }
        return steps;
    };
    report("date slider step, cone shown, to the chart painted", dateSteps());
    window.actions().showCone->setChecked(false);
    report("the same without the cone", dateSteps());
    window.actions().showCone->setChecked(true);
    std::vector<double> cones;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        const std::optional<PriceCone> cone =
            priceCone(*window.curves().engine(), window.curves().date());
        cones.push_back(millisecondsSince(start));
        if (!cone) {
            std::fprintf(stderr, "no cone\n");
            return 1;
        }
    }
    report("the cone alone, under the front expiry's smile", cones);

    // The smile tab below the chart at about half the window's height, the chart 1600 wide.
    SmileTab& tab = window.smileTab();
    window.tabs().setCurrentWidget(&tab);
    untilPainted(window);
    QSplitter* splitter = window.findChild<QSplitter*>(QStringLiteral("chartSplitter"));
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    splitter->setSizes({total / 2, total - total / 2});
    QApplication::processEvents();
    PriceChartView& view = tab.chart();
    view.repaint();
    std::printf("smile chart %dx%d:\n", view.width(), view.height());
    report("pointer move, five smiles overlaid, to painted", hovers(view, 4 * runs));
    tab.setChain(chainOf(book), valuationTerms(book));
    tab.chart().repaint();
    report("pointer move, five smiles and 5 x 200 strikes, to painted", hovers(view, 4 * runs));
    std::vector<double> choices;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        tab.chooseExpiry(static_cast<std::size_t>(i % 5));
        tab.chart().repaint();
        choices.push_back(millisecondsSince(start));
    }
    report("another expiry chosen (200 strikes), to painted", choices);
    tab.chooseExpiry(2);
    tab.chart().repaint();
    report("pointer move, one expiry of 200 strikes, to painted", hovers(view, 4 * runs));
    return 0;
}
