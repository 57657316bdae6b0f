// The "Таблица" and "Греки" tabs inside the position window: they follow the position, its
// scenario, the chart's visible prices and the chosen date; a click on a cell chooses its date
// and marks its price; the table's settings and the tab shown come back with the next window.
#include <QHeaderView>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "gui/position/greeks/greeks_tab.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/panels/scenario_panel.h"
#include "gui/position/shared/position_figures.h"
#include "gui/position/table/profit_table_model.h"
#include "gui/position/table/profit_table_tab.h"
#include "position/dates.h"
#include "position/greeks.h"
#include "position_window_fixture.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

using test::PositionWindowTest;

TEST_F(PositionWindowTest, TheTabsFollowTheChartTheScenarioAndTheDate) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    window.tabs().setCurrentIndex(1);
    ProfitTableTab& table = window.profitTable();
    PriceChartView& chart = window.chartView();

    // The greeks show the chart's prices; the table's columns are round prices about them: a
    // step of 1, 2, 2.5 or 5 times a power of ten, centred on them within a step, spanning
    // 0.7 to 1.42 times their width (the nearest such step to the width over the count).
    const auto expectPricesOfTheChart = [&](const char* when) {
        const ValueRange range = chart.visibleRange();
        const ProfitGrid& grid = table.grid();
        ASSERT_EQ(grid.prices.size(), static_cast<std::size_t>(table.priceCount())) << when;
        const double step = grid.prices[1] - grid.prices[0];
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
        EXPECT_TRUE(std::any_of(std::begin({1.0, 2.0, 2.5, 5.0}), std::end({1.0, 2.0, 2.5, 5.0}),
                                [&](double m) { return std::abs(m - mantissa) < 1e-9; }))
            << when << ": a step of " << step;
        EXPECT_EQ(std::fmod(grid.prices.front(), step), 0.0) << when;
        const double middle = (grid.prices.front() + grid.prices.back()) / 2;
        EXPECT_LE(std::abs(middle - (range.low + range.high) / 2), step) << when;
        const double share = (grid.prices.back() - grid.prices.front()) / range.width();
        EXPECT_GE(share, 0.7) << when;
        EXPECT_LE(share, 1.42) << when;
        const PriceChart& greek = window.greeksTab().chart(GreekKind::vega).chart();
        EXPECT_NEAR(greek.visibleRange().low,
                    std::max(range.low, window.curves().engine()->rangeStart()), 1e-9 * range.high)
            << when;
        EXPECT_NEAR(greek.visibleRange().high, range.high, 1e-9 * range.high) << when;
    };
    expectPricesOfTheChart("opened");
    chart.zoomBy(0.5);
    expectPricesOfTheChart("zoomed in on the chart");
    chart.panBy(0.3);
    expectPricesOfTheChart("panned");
    table.setPriceCount(7);
    expectPricesOfTheChart("fewer columns");

    // A zoom on a greek's chart moves the main chart, and with it the table.
    window.tabs().setCurrentIndex(2);
    window.greeksTab().chart(GreekKind::gamma).zoomBy(0.5);
    expectPricesOfTheChart("zoomed in on the gamma chart");
    QTest::mouseDClick(&chart, Qt::LeftButton, Qt::NoModifier, chart.rect().center());
    expectPricesOfTheChart("shown whole");

    // The volatility shift and an edit of the market reach the table: each cell is the
    // position's profit under the scenario at its date and price.
    window.tabs().setCurrentIndex(1);
    window.scenarioPanel().shiftBox().setValue(5);
    Position edited = window.document().position();
    edited.market.expiries[1].futuresPrice = 14700.0;
    window.document().edit(edited, QStringLiteral("цена"));
    window.refreshNow();
    const PositionEngine& engine = *window.curves().engine();
    EXPECT_EQ(engine.position().market.expiries[1].futuresPrice, 14700.0);
    const ProfitGrid& grid = table.grid();
    for (const auto& [row, column] : {std::pair<std::size_t, std::size_t>{0, 0}, {3, 4}, {1, 6}}) {
        const DateTerms terms = *engine.termsAt(grid.dates[row]);
        EXPECT_TRUE(test::sameBits(grid.at(row, column), engine.profit(terms, grid.prices[column])))
            << row << ' ' << column;
    }

    // The greeks are at the chosen date.
    window.tabs().setCurrentIndex(2);
    window.scenarioPanel().dateSlider().setValue(10);
    window.refreshNow();
    EXPECT_EQ(isoDateTime(*window.greeksTab().shownDate()), isoDateTime(window.curves().date()));
    QTest::keyClick(&window.scenarioPanel().dateSlider(), Qt::Key_End);
    window.refreshNow();
    EXPECT_EQ(isoDate(*window.greeksTab().shownDate()), "2025-06-12") << "the last leg's expiry";
}

// A click on a cell chooses its row's date on the slider, marks its column's price on the chart
// and says both with the profit there; a click on a greek's chart marks its price and says the
// greeks there. Another position drops the mark.
TEST_F(PositionWindowTest, AClickInTheTableChoosesItsDateAndMarksItsPrice) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    window.tabs().setCurrentIndex(1);
    QTableView& view = window.profitTable().tableView();
    const ProfitGrid& grid = window.profitTable().grid();
    const int row = 3;
    const int column = 5;
    view.scrollTo(view.model()->index(row, column));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      view.visualRect(view.model()->index(row, column)).center());
    window.refreshNow();
    const SYSTEMTIME date = grid.dates[row];
    const double price = grid.prices[column];
    EXPECT_EQ(isoDate(window.scenarioPanel().date()), isoDate(date));
    EXPECT_EQ(isoDate(window.curves().date()), isoDate(date)) << "the chart's date curve too";
    ASSERT_TRUE(window.chosenPrice().has_value());
    EXPECT_EQ(*window.chosenPrice(), price);
    const std::vector<PriceMarker>& marked = window.chartView().chart().priceMarkers();
    EXPECT_TRUE(std::any_of(marked.begin(), marked.end(), [&](const PriceMarker& m) {
        return m.price == price;
    })) << "the price is marked on the chart";
    EXPECT_TRUE(window.statusText().startsWith(
        QStringLiteral("Таблица: %1, цена ").arg(QString::fromStdU16String(shownDate(date)))))
        << window.statusText().toStdString();
    EXPECT_TRUE(window.statusText().contains(QStringLiteral("прибыль")));

    window.tabs().setCurrentIndex(2);
    PriceChartView& delta = window.greeksTab().chart(GreekKind::delta);
    const QPoint at = delta.rect().center();
    QTest::mouseClick(&delta, Qt::LeftButton, Qt::NoModifier, at);
    window.refreshNow();
    ASSERT_TRUE(window.chosenPrice().has_value());
    EXPECT_NE(*window.chosenPrice(), price);
    EXPECT_TRUE(window.statusText().contains(QStringLiteral("дельта")))
        << window.statusText().toStdString();

    ASSERT_TRUE(window.files().openPath(example(QStringLiteral("diagonal.json"))));
    EXPECT_FALSE(window.chosenPrice().has_value()) << "another position drops the mark";
}

// The table's counts, its typed dates and the tab shown are part of the window's layout.
TEST_F(PositionWindowTest, TheTablesSettingsAndTheTabShownComeBack) {
    {
        PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
        window.tabs().setCurrentIndex(1);
        ProfitTableTab& table = window.profitTable();
        table.setPriceCount(31);
        table.setDatesBetween(4);
        ASSERT_TRUE(table.setDateList(QStringLiteral("сейчас; +10; 12.03.2025")));
        ASSERT_TRUE(window.close());
        destroyPositionWindow();
    }
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    EXPECT_EQ(window.tabs().currentIndex(), 1);
    ProfitTableTab& table = window.profitTable();
    EXPECT_EQ(table.priceCount(), 31);
    EXPECT_EQ(table.datesBetween(), 4);
    EXPECT_EQ(table.dateList(), QStringLiteral("сейчас; +10; 12.03.2025"));
    EXPECT_EQ(table.grid().columns(), 31U);
    EXPECT_EQ(table.grid().rows(), 3U);
}

}  // namespace
}  // namespace velmora
