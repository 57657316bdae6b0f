/*
 * Passes price ranges, engines and dates between the chart, the table and the greeks, and turns a
 * click into a price with a status text. A range travels from the chart through followVisibleRange
 * to both tabs; a range changed on the greeks goes to the chart first and comes back the same way.
 * The flag followingRange_ stops that circle. Engine and date come in through feed, which the
 * owner calls when the curves change, and clicks leave through the priceChosen signal.
 */
#include "gui/position/window/tab_links.h"

#include <QCoreApplication>
#include <cmath>
#include <optional>

#include "gui/position/greeks/greeks_tab.h"
#include "gui/position/panels/position_curves.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/panels/scenario_panel.h"
#include "gui/position/shared/position_texts.h"
#include "gui/position/table/profit_table_tab.h"
#include "platform/words.h"
#include "position/dates.h"
#include "position/greeks.h"
#include "position/profit_map.h"
#include "position/units.h"

namespace velmora {

// Keeps references and owns none of the five objects, so they must outlive the links. Nothing is
// sent to the tabs here; they are filled by the first signal or the first feed.
TabLinks::TabLinks(PriceChartView& chart, ProfitTableTab& table, GreeksTab& greeks,
                   ScenarioPanel& scenario, const PositionCurves& curves)
    : chart_(chart), table_(table), greeks_(greeks), scenario_(scenario), curves_(curves) {
    connect(&chart_, &PriceChartView::visibleRangeChanged, this, &TabLinks::followVisibleRange);
    // While followVisibleRange is setting the greeks' range, their signal is an echo of the
    // chart's and is not sent back to it.
    connect(&greeks_, &GreeksTab::visibleRangeChanged, this, [this](double low, double high) {
        if (!followingRange_) {
            chart_.setVisibleRange(low, high);
        }
    });
    connect(&table_, &ProfitTableTab::cellClicked, this, &TabLinks::chooseTableCell);
    // The number of price columns may have changed, so the columns are worked out again from the
    // chart's range. An empty range, where high is not above low, is not passed on.
    connect(&table_, &ProfitTableTab::settingsChanged, this, [this] {
        const ValueRange range = chart_.visibleRange();
        if (range.high > range.low) {
            followVisibleRange(range.low, range.high);
        }
    });
    connect(&greeks_, &GreeksTab::priceClicked, this, &TabLinks::chooseGreeksPrice);
}

// With newEngine false just the date moves on. When the curves have no engine, both tabs are
// cleared and the table is given the reason to show.
void TabLinks::feed(bool newEngine) {
    if (newEngine) {
        if (const auto& engine = curves_.engine()) {
            table_.setEngine(*engine);
            greeks_.setEngine(*engine);
        } else {
            table_.clearEngine(QCoreApplication::translate(
                "PositionWindow", "Нет позиции: ноги или рынок не подходят друг к другу"));
            greeks_.clearEngine();
        }
    }
    greeks_.setDate(curves_.date());
}

// The chart's visible prices are the prices of the greeks, and about those of the table.
void TabLinks::followVisibleRange(double low, double high) {
    // The flag covers both setters, and works because signals within one thread run their slots
    // before the setter returns.
    followingRange_ = true;
    const auto [first, last] = roundPriceColumns(low, high, table_.priceCount());
    table_.setPriceRange(first, last);
    greeks_.setPriceRange(low, high);
    followingRange_ = false;
}

// The terms are taken at the clicked date itself, not at the curves' date, so the text does not
// depend on the curves having followed the scenario yet. Without an engine the click does nothing.
void TabLinks::chooseTableCell(const SYSTEMTIME& date, double price) {
    const auto& engine = curves_.engine();
    if (!engine) {
        return;
    }
    scenario_.setDate(date);
    const bool now = compareMoments(date, engine->now()) == 0;
    QString text =
        QCoreApplication::translate("PositionWindow", "Таблица: %1, цена %2")
            .arg(now ? QCoreApplication::translate("PositionWindow", "сейчас") : dateText(date),
                 shortNumber(price));
    if (const std::optional<DateTerms> terms = engine->termsAt(date)) {
        const double profit = engine->profit(*terms, price);
        // A profit that is infinite or not a number is left out; the text then ends after the
        // price, and the price is still chosen.
        if (std::isfinite(profit)) {
            text +=
                QCoreApplication::translate("PositionWindow", ", прибыль ") + amountText(profit);
        }
    }
    Q_EMIT priceChosen(price, text);
}

// Chooses a price and leaves the scenario's date alone: the values are those at the curves'
// current date.
void TabLinks::chooseGreeksPrice(double price) {
    const auto& engine = curves_.engine();
    if (!engine) {
        return;
    }
    QString text = QCoreApplication::translate("PositionWindow", "Цена %1").arg(shortNumber(price));
    if (const std::optional<DateTerms> terms = engine->termsAt(curves_.date())) {
        // Rho is not asked for, as the text below does not show it.
        const PositionGreeks greeks = positionGreeks(*engine, *terms, price, WithRho::no);
        // Where a leg is on a smile, delta says the rule it follows as the price moves.
        const QString rule = greeks.sticky ? QStringLiteral(" (%1)").arg(QString::fromStdU16String(
                                                 stickyRuleText(*greeks.sticky)))
                                           : QString();
        // All five values go in by one arg call, so a percent sign inside a value or unit is not
        // read as a placeholder.
        text +=
            QCoreApplication::translate("PositionWindow",
                                        " на %1: дельта %2, гамма %3, тета %4, вега %5")
                .arg(compareMoments(curves_.date(), engine->now()) == 0
                         ? QCoreApplication::translate("PositionWindow", "сейчас")
                         : dateText(curves_.date()),
                     withUnit(amountText(shownGreek(greeks, GreekKind::delta)), say(kDeltaUnit)) +
                         rule,
                     withUnit(amountText(shownGreek(greeks, GreekKind::gamma)), say(kGammaUnit)),
                     withUnit(amountText(shownGreek(greeks, GreekKind::theta)), say(kThetaUnit)),
                     withUnit(amountText(shownGreek(greeks, GreekKind::vega)), say(kVegaUnit)));
    }
    // Sent even when the date has no terms; the text then holds the price alone.
    Q_EMIT priceChosen(price, text);
}

}  // namespace velmora
