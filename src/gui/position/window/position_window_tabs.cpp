// The position window's tabs below the chart: "Сводка", "Таблица" and "Греки". The table and the
// greeks follow the position under its scenario, the chart's visible prices and the chosen date;
// a click in the table chooses its date and price, a click on a greek's chart its price. Each tab
// keeps the height the user gave it.
#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

#include "gui/position/greeks/greeks_tab.h"
#include "gui/position/shared/position_texts.h"
#include "gui/position/window/position_window.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/table/profit_table_tab.h"
#include "gui/position/panels/scenario_panel.h"
#include "gui/position/panels/summary_form.h"
#include "position/dates.h"
#include "position/greeks.h"
#include "position/profit_map.h"

namespace velmora {
namespace {

// The least height of the chart above the tabs, and of the tabs below it.
constexpr int kLeastChartPane = 160;
constexpr int kLeastTabPane = 80;
// The share of the height a table or the greeks get until the user moves the splitter.
constexpr double kWideTabShare = 0.55;

}  // namespace

void PositionWindow::connectTabs() {
    connect(chart_, &PriceChartView::visibleRangeChanged, this,
            &PositionWindow::followVisibleRange);
    connect(greeks_, &GreeksTab::visibleRangeChanged, this, [this](double low, double high) {
        if (!followingRange_) {
            chart_->setVisibleRange(low, high);
        }
    });
    connect(table_, &ProfitTableTab::cellClicked, this, &PositionWindow::chooseTableCell);
    connect(table_, &ProfitTableTab::settingsChanged, this, [this] {
        const ValueRange range = chart_->visibleRange();
        if (range.high > range.low) {
            followVisibleRange(range.low, range.high);
        }
    });
    connect(greeks_, &GreeksTab::priceClicked, this, &PositionWindow::chooseGreeksPrice);
    connect(tabs_, &QTabWidget::currentChanged, this, &PositionWindow::tabChanged);
}

// The engine to the tabs on a new position or scenario, the chosen date to the greeks. A hidden
// tab only notes it, and computes when it is shown.
void PositionWindow::feedTabs(int parts) {
    if ((parts & kPosition) != 0) {
        if (const auto& engine = curves_.engine()) {
            table_->setEngine(*engine);
            greeks_->setEngine(*engine);
        } else {
            table_->clearEngine(QStringLiteral("Нет позиции: ноги или рынок не подходят друг к другу"));
            greeks_->clearEngine();
        }
    }
    greeks_->setDate(curves_.date());
}

// The chart's visible prices are the prices of the greeks, and about those of the table.
void PositionWindow::followVisibleRange(double low, double high) {
    followingRange_ = true;
    const auto [first, last] = roundPriceColumns(low, high, table_->priceCount());
    table_->setPriceRange(first, last);
    greeks_->setPriceRange(low, high);
    followingRange_ = false;
}

void PositionWindow::chooseTableCell(const SYSTEMTIME& date, double price) {
    const auto& engine = curves_.engine();
    if (!engine) {
        return;
    }
    scenario_->setDate(date);
    chosenPrice_ = price;
    const bool now = compareMoments(date, engine->now()) == 0;
    QString text = QStringLiteral("Таблица: %1, цена %2")
                       .arg(now ? QStringLiteral("сейчас") : dateText(date), shortNumber(price));
    if (const std::optional<DateTerms> terms = engine->termsAt(date)) {
        const double profit = engine->profit(*terms, price);
        if (std::isfinite(profit)) {
            text += QStringLiteral(", прибыль ") + amountText(profit);
        }
    }
    status_->setText(text);
    schedule(kDate);
}

void PositionWindow::chooseGreeksPrice(double price) {
    const auto& engine = curves_.engine();
    if (!engine) {
        return;
    }
    chosenPrice_ = price;
    QString text = QStringLiteral("Цена %1").arg(shortNumber(price));
    if (const std::optional<DateTerms> terms = engine->termsAt(curves_.date())) {
        const PositionGreeks greeks = positionGreeks(*engine, *terms, price);
        const double money = engine->multiplier();
        text += QStringLiteral(" на %1: дельта %2, гамма %3, тета %4, вега %5")
                    .arg(compareMoments(curves_.date(), engine->now()) == 0
                             ? QStringLiteral("сейчас")
                             : dateText(curves_.date()),
                         amountText(shownGreek(greeks, GreekKind::delta, money)),
                         amountText(shownGreek(greeks, GreekKind::gamma, money)),
                         amountText(shownGreek(greeks, GreekKind::theta, money)),
                         amountText(shownGreek(greeks, GreekKind::vega, money)));
    }
    status_->setText(text);
    schedule(kDate);
}

QString PositionWindow::statusText() const {
    return status_->text();
}

void PositionWindow::tabChanged(int index) {
    if (splitterPlaced_ && currentTab_ >= 0 && currentTab_ < static_cast<int>(tabHeights_.size())) {
        tabHeights_[static_cast<std::size_t>(currentTab_)] = splitter_->sizes().value(1);
    }
    currentTab_ = std::clamp(index, 0, static_cast<int>(tabHeights_.size()) - 1);
    if (splitterPlaced_) {
        placeSplitter();
    }
}

// The summary's rows at their height; a table or the greeks about half the window's.
int PositionWindow::defaultTabHeight(int tab) const {
    if (tab == 0) {
        return tabs_->tabBar()->sizeHint().height() +
               summary_->sizeHint().height() + 12;
    }
    const QList<int> sizes = splitter_->sizes();
    return static_cast<int>((sizes.value(0) + sizes.value(1)) * kWideTabShare);
}

void PositionWindow::placeSplitter() {
    const QList<int> sizes = splitter_->sizes();
    const int total = std::max(sizes.value(0) + sizes.value(1), splitter_->height());
    const int stored = tabHeights_[static_cast<std::size_t>(currentTab_)];
    int height = stored > 0 ? stored : defaultTabHeight(currentTab_);
    height = std::min(height, total - std::min(kLeastChartPane, total / 2));
    height = std::max(height, std::min(kLeastTabPane, total / 2));
    splitter_->setSizes({total - height, height});
}

}  // namespace velmora
