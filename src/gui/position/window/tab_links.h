#pragma once

#include <QObject>
#include <QString>

#include "platform/system_time.h"

namespace velmora {

class GreeksTab;
class PositionCurves;
class PriceChartView;
class ProfitTableTab;
class ScenarioPanel;

// The tabs below the chart follow it: the chart's visible prices are the greeks' prices and about
// the table's (round prices, as many as the table has columns), and a zoom or pan on a greek's
// chart moves the chart. The engine of a new position or scenario reaches both tabs, the chosen
// date the greeks. A click in the table chooses its date and price, a click on a greek's chart its
// price.
class TabLinks final : public QObject {
    Q_OBJECT

public:
    TabLinks(PriceChartView& chart, ProfitTableTab& table, GreeksTab& greeks,
             ScenarioPanel& scenario, const PositionCurves& curves);

    // The curves changed: their engine to the tabs when it is another (a new position or
    // scenario; a hidden tab only notes it, and computes when it is shown), their date to the
    // greeks.
    void feed(bool newEngine);

Q_SIGNALS:
    // A price was chosen, in the table (its date is then the scenario's) or on a greek's chart;
    // `status` says what is there.
    void priceChosen(double price, const QString& status);

private:
    void followVisibleRange(double low, double high);
    void chooseTableCell(const SYSTEMTIME& date, double price);
    void chooseGreeksPrice(double price);

    PriceChartView& chart_;
    ProfitTableTab& table_;
    GreeksTab& greeks_;
    ScenarioPanel& scenario_;
    const PositionCurves& curves_;
    bool followingRange_ = false;  // a price window passed on, not chosen again
};

}  // namespace velmora
