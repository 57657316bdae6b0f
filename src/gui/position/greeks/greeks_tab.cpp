/*
 * Shows four greeks of a position as curves over the futures price, one chart each, in two rows of
 * two or one row of four. The setters store their input and report a change; recompute then fits
 * the date and price range to the engine, computes the curves at once or, for the binomial model,
 * hands them to results_, and showCurves fills the charts. The charts share one visible price
 * range: a zoom in one is passed to the others by follow. The flag following_ marks range changes
 * made by the tab itself, so that they are not taken for the user's.
 */
#include "gui/position/greeks/greeks_tab.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

#include "chart/price_chart.h"
#include "gui/position/panels/price_chart_view.h"
#include "platform/words.h"
#include "position/dates.h"
#include "position/profit_map.h"
#include "position/profit_table.h"
#include "position/units.h"

namespace velmora {
namespace {

// The least size of a greek's chart, and the shape a chart reads best at (width to height).
constexpr QSize kLeastChart{160, 90};
constexpr double kChartShape = 2.4;

struct GreekLook {
    std::u16string name;  // in the legend and the readout
    Rgb colour;
};

GreekLook lookOf(GreekKind kind) {
    switch (kind) {
        case GreekKind::delta:
            return {say(VELMORA_TR("PositionWindow", "Дельта, ")) + say(kDeltaUnit),
                    {31, 119, 180}};
        case GreekKind::gamma:
            return {say(VELMORA_TR("PositionWindow", "Гамма, ")) + say(kGammaUnit), {44, 160, 44}};
        case GreekKind::theta:
            return {say(VELMORA_TR("PositionWindow", "Тета, ")) + say(kThetaUnit), {148, 103, 189}};
        case GreekKind::vega:
            return {say(VELMORA_TR("PositionWindow", "Вега, ")) + say(kVegaUnit), {230, 120, 20}};
    }
    // Reached only by a value outside the enumeration; the look is then an empty name and a
    // default colour.
    return {};
}

}  // namespace

double shownGreek(const PositionGreeks& greeks, GreekKind kind) {
    switch (kind) {
        case GreekKind::delta: return greeks.delta;
        case GreekKind::gamma: return greeks.gamma;
        case GreekKind::theta: return greeks.theta;
        case GreekKind::vega: return greeks.vega;
    }
    return 0.0;
}

GreeksTab::GreeksTab(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QCoreApplication::translate("PositionWindow", "Греки"));
    grid_ = new QGridLayout(this);
    // The index ties everything together: charts_[i] and titles_[i] belong to kGreekKinds[i], and
    // showCurves relies on the same pairing.
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        auto* view = new PriceChartView(this);
        view->setAccessibleName(QString::fromStdU16String(lookOf(kGreekKinds[i]).name));
        view->setMinimumSize(kLeastChart);
        charts_[i] = view;
        titles_[i] = new QLabel(view->accessibleName(), this);
        titles_[i]->setAlignment(Qt::AlignHCenter);
        titles_[i]->hide();
        // The view is captured so that follow knows which chart moved and leaves that one alone.
        connect(view, &PriceChartView::visibleRangeChanged, this,
                [this, view](double low, double high) { follow(view, low, high); });
        connect(view, &PriceChartView::priceClicked, this, &GreeksTab::priceClicked);
    }
    grid_->setSizeConstraint(QLayout::SetNoConstraint);
    arrange(2);
}

// Two charts wide and one high, 320 by 90 plus the margins and one gap, whatever the present
// arrangement, so that going over to four columns does not raise the tab's least width.
QSize GreeksTab::minimumSizeHint() const {
    const QMargins margins = grid_->contentsMargins();
    const int spacing = std::max(grid_->spacing(), 0);
    return {2 * kLeastChart.width() + spacing + margins.left() + margins.right(),
            kLeastChart.height() + margins.top() + margins.bottom()};
}

// Takes 2 or 4 columns. Returning early when nothing changes spares the layout a rebuild on every
// resize.
void GreeksTab::arrange(int columns) {
    if (columns == columns_) {
        return;
    }
    columns_ = columns;
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        grid_->removeWidget(charts_[i]);
        grid_->removeWidget(titles_[i]);
    }
    const bool oneRow = columns == 4;
    // All four stretches are set each time, so none is left over from the other arrangement. In
    // one row only grid row 1, the charts, stretches and the titles in row 0 keep their own
    // height; otherwise rows 0 and 1 share the height.
    for (int c = 0; c < 4; ++c) {
        grid_->setColumnStretch(c, c < columns ? 1 : 0);
        grid_->setRowStretch(c, oneRow ? (c == 1 ? 1 : 0) : (c < 2 ? 1 : 0));
    }
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        const int k = static_cast<int>(i);
        if (oneRow) {
            grid_->addWidget(titles_[i], 0, k);
            grid_->addWidget(charts_[i], 1, k);
        } else {
            // With two columns, chart 2 goes to row 1, column 0. The titles stay out of the grid
            // here and are hidden below.
            grid_->addWidget(charts_[i], k / columns, k % columns);
        }
        titles_[i]->setVisible(oneRow);
    }
}

// The arrangement whose charts come nearest the shape that reads best: the room for a curve is
// the chart's height, or its width over kChartShape where that is less.
void GreeksTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QMargins margins = grid_->contentsMargins();
    const int spacing = std::max(grid_->spacing(), 0);
    const double across = width() - margins.left() - margins.right();
    const double down = height() - margins.top() - margins.bottom();
    // Without margins or spacing, 1000 by 300 gives min(300, 250 / 2.4) = 104 for four columns and
    // min(150, 500 / 2.4) = 150 for two, so two win. At 1600 by 300 it is 167 against 150, and
    // four win. A tie goes to two.
    const auto room = [&](int columns) {
        const int rows = 4 / columns;
        const double w = (across - (columns - 1) * spacing) / columns;
        const double h = (down - (rows - 1) * spacing) / rows;
        return std::min(h, w / kChartShape);
    };
    arrange(room(4) > room(2) ? 4 : 2);
}

void GreeksTab::setEngine(const PositionEngine& engine) {
    engine_ = engine;
    changed(false);
}

void GreeksTab::clearEngine() {
    engine_.reset();
    changed(false);
}

void GreeksTab::setDate(const SYSTEMTIME& date) {
    date_ = date;
    changed(false);
}

void GreeksTab::setPriceRange(double low, double high) {
    low_ = low;
    high_ = high;
    changed(true);
}

PriceChartView& GreeksTab::chart(GreekKind kind) {
    // The order matters: recompute may hand a calculation to results_, so finish comes after the
    // update.
    current_.ensureCurrent();
    results_.finish();
    return view(kind);
}

std::optional<SYSTEMTIME> GreeksTab::shownDate() {
    current_.ensureCurrent();
    results_.finish();
    return shownDate_;
}

void GreeksTab::changed(bool wholeRange) {
    // A request to reset the view stays until recompute takes it, so a setDate following a
    // setPriceRange does not lose it.
    resetView_ = resetView_ || wholeRange;
    current_.changed();
}

void GreeksTab::recompute() {
    const bool reset = resetView_;
    resetView_ = false;
    if (!engine_) {
        // A result still under way belongs to the engine that was removed.
        results_.cancel();
        shownDate_.reset();
        following_ = true;  // the charts' own range signals while their data changes are no zoom
        for (PriceChartView* view : charts_) {
            view->setStale(false);
            view->setCurves({});
            view->setPriceMarkers({});
        }
        following_ = false;
        return;
    }
    const PositionEngine& engine = *engine_;
    // The date shown can differ from date_: an unset, invalid or past one becomes the engine's
    // now, and one after the last expiry becomes that expiry. date_ itself is kept, so a later
    // engine can still use it.
    SYSTEMTIME date = date_.value_or(engine.now());
    if (!isRealMoment(date) || compareMoments(date, engine.now()) < 0) {
        date = engine.now();
    } else if (compareMoments(date, engine.lastExpiryDate()) > 0) {
        date = engine.lastExpiryDate();
    }
    auto [low, high] = shownPriceRange(engine.frontPrice(), low_, high_);
    // The range may lie wholly below the engine's start: 20 to 40 with a start of 50 becomes 50 to
    // 50, and the grid then has a single point.
    low = std::max(low, engine.rangeStart());
    high = std::max(high, low);
    Curves curves{date, engine.frontPrice(), {}, {}, reset};
    const PriceGrid grid{low, high, high > low ? kCurvePoints : 1};
    for (std::int32_t k = 0; k < grid.count; ++k) {
        curves.xs.push_back(gridPrice(grid, k));
    }
    // Both ways of computing share this. The result of termsAt is dereferenced unchecked, which
    // relies on the date having been fitted to the engine above.
    const auto withGreeks = [](const PositionEngine& e, Curves c) {
        c.greeks = greeksCurve(e, *e.termsAt(c.date), c.xs, WithRho::no);
        return c;
    };
    if (engine.position().model == PricingModel::binomial) {
        // The old curves stay in the charts, marked stale, until new ones are set.
        for (PriceChartView* view : charts_) {
            view->setStale(true);
        }
        // The task holds its own copies of the engine and the curves, so a setter called meanwhile
        // does not change its input.
        results_.request([withGreeks, engine, curves] { return withGreeks(engine, curves); });
        return;
    }
    results_.cancel();
    showCurves(withGreeks(engine, std::move(curves)));
}

void GreeksTab::showCurves(Curves&& curves) {
    shownDate_ = curves.date;
    following_ = true;  // the charts' own range signals while their data changes are no zoom
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        const GreekKind kind = kGreekKinds[i];
        GreekLook look = lookOf(kind);
        // Where a leg is on a smile, delta's legend names the rule it follows as the price moves.
        if (kind == GreekKind::delta && !curves.greeks.empty() && curves.greeks[0].sticky) {
            look.name += u" (" + stickyRuleText(*curves.greeks[0].sticky) + u")";
        }
        ChartCurve curve{look.name, look.colour, {}};
        curve.points.reserve(curves.xs.size());
        // Needs one set of greeks for each price, in the same order.
        for (std::size_t k = 0; k < curves.xs.size(); ++k) {
            curve.points.push_back({curves.xs[k], shownGreek(curves.greeks[k], kind)});
        }
        PriceChartView& view = *charts_[i];
        view.setStale(false);
        view.setCurves({std::move(curve)});
        // The same line on all four: named once, in the first chart's legend, so that the
        // others' legends are one row and find room even on small charts.
        view.setPriceMarkers({{curves.front, kPriceMarkerColour, LineStyle::dashed,
                               i == 0 ? say(VELMORA_TR("PositionWindow", "Цена фьючерса")) : u""}});
        // Done while following_ is still set, so the range change of a reset is neither passed to
        // the other charts nor announced.
        if (curves.reset) {
            view.resetView();
        }
    }
    following_ = false;
}

// A zoom or pan of one chart moves the others to the same prices.
void GreeksTab::follow(PriceChartView* from, double low, double high) {
    // Setting the range of another chart can signal back into this method; without the guard the
    // charts would keep answering one another.
    if (following_) {
        return;
    }
    following_ = true;
    for (PriceChartView* view : charts_) {
        if (view != from) {
            view->setVisibleRange(low, high);
        }
    }
    following_ = false;
    // Sent once for each move by the user, after the other charts have been given the range.
    Q_EMIT visibleRangeChanged(low, high);
}

}  // namespace velmora
