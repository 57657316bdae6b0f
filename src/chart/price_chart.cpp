#include "chart/price_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/text.h"
#include "platform/words.h"

namespace velmora {
namespace {

constexpr double kLargest = std::numeric_limits<double>::max();
// The visible window is never narrower than this share of the data's prices.
constexpr double kNarrowestWindow = 1e-4;
// The values' range reaches this share of its width beyond the values on each side.
constexpr double kValueMargin = 0.06;
// A degenerate range of one value v widens by this share of |v| on each side (by 1 at 0).
constexpr double kDegenerateWidening = 0.1;

// At most about this many ticks over the height or the width of the plot: a large screen gets
// larger steps, not a crowd of grid lines.
constexpr double kMostYTicks = 12.0;
constexpr double kMostXTicks = 15.0;

bool before(const PayoffPoint& a, const PayoffPoint& b) {
    return a.x < b.x;
}

// Half a range's width: finite for any range of finite ends, where the width itself may not be.
double halfWidth(const ValueRange& range) {
    return range.high / 2 - range.low / 2;
}

// a + b held to the finite doubles.
double saturatedSum(double a, double b) {
    return std::clamp(a + b, -kLargest, kLargest);
}

// A range of one value widened around it, so that it has a width to scale.
ValueRange widened(double value) {
    const double by = value != 0.0 ? std::fabs(value) * kDegenerateWidening : 1.0;
    ValueRange range{saturatedSum(value, -by), saturatedSum(value, by)};
    if (!(halfWidth(range) > 0)) {  // below the smallest widening: the next doubles
        range.low = std::nextafter(value, -kLargest);
        range.high = std::nextafter(value, kLargest);
    }
    return range;
}

// The value at price x on the line through a and b, held to the finite doubles: two values near
// the largest may round beyond it.
double interpolate(const PayoffPoint& a, const PayoffPoint& b, double x) {
    const double t = (x / 2 - a.x / 2) / (b.x / 2 - a.x / 2);  // halves: no overflow
    return std::clamp(a.y * (1.0 - t) + b.y * t, -kLargest, kLargest);
}

// How far along a range a value lies (0 at its low end, 1 at its high end), held within a
// trillion widths of it: over a range narrower than the doubles can divide it stays finite.
double placeIn(double value, const ValueRange& range) {
    const double t = (value / 2 - range.low / 2) / halfWidth(range);
    return std::isnan(t) ? 0.0 : std::clamp(t, -1e12, 1e12);
}

// Where t of the way from `low` to `high` falls, without overflow for any finite ends.
double lerp(double low, double high, double t) {
    return low * (1.0 - t) + high * t;
}

std::int32_t floorPixel(double value) {
    return static_cast<std::int32_t>(
        std::clamp(std::floor(value), -1.0e9, 1.0e9));  // no chart is a billion pixels
}

bool intersects(const PixelRect& a, const PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

PixelRect grown(const PixelRect& rect, std::int32_t by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

bool contains(const PixelRect& rect, const PlotPoint& point) {
    return rect.left <= point.x && point.x <= rect.right && rect.top <= point.y &&
           point.y <= rect.bottom;
}

// Whether the segment from a to b passes through the rectangle.
bool crosses(PlotPoint a, PlotPoint b, const PixelRect& rect) {
    if (a.x > b.x) {
        std::swap(a, b);
    }
    const double left = rect.left;
    const double right = rect.right;
    if (b.x < left || a.x > right) {
        return false;
    }
    double low = a.y;
    double high = b.y;
    if (b.x > a.x) {  // the segment's rows over the rectangle's columns
        const double t0 = std::max(0.0, (left - a.x) / (b.x - a.x));
        const double t1 = std::min(1.0, (right - a.x) / (b.x - a.x));
        low = lerp(a.y, b.y, t0);
        high = lerp(a.y, b.y, t1);
    }
    if (low > high) {
        std::swap(low, high);
    }
    return !(high < rect.top || low > rect.bottom);
}

// The points of a curve from the last one at or below `low` to the first one at or above `high`:
// what a plot of the window [low, high] draws.
std::pair<std::size_t, std::size_t> visibleSpan(const std::vector<PayoffPoint>& points, double low,
                                                double high) {
    auto first = std::lower_bound(points.begin(), points.end(), PayoffPoint{low, 0.0}, before);
    if (first != points.begin() && (first == points.end() || first->x > low)) {
        --first;
    }
    auto last = std::upper_bound(points.begin(), points.end(), PayoffPoint{high, 0.0}, before);
    if (last != points.end()) {
        ++last;
    }
    return {static_cast<std::size_t>(first - points.begin()),
            static_cast<std::size_t>(last - points.begin())};
}

std::int32_t readoutDecimals(const std::optional<AxisTicks>& ticks) {
    return ticks ? std::clamp(1 - ticks->step.exponent, 0, 10) : 2;
}

}  // namespace

std::optional<double> curveValueAt(const std::vector<PayoffPoint>& points, double x) {
    if (points.empty() || !(points.front().x <= x && x <= points.back().x)) {
        return std::nullopt;
    }
    const auto next = std::lower_bound(points.begin(), points.end(), PayoffPoint{x, 0.0}, before);
    if (next->x == x || next == points.begin()) {
        return next->y;
    }
    return interpolate(*(next - 1), *next, x);
}

void PriceChart::setCurves(std::vector<ChartCurve> curves) {
    const bool showedAll = !isZoomed() || !hasData_;
    curves_ = std::move(curves);
    for (ChartCurve& curve : curves_) {
        std::erase_if(curve.points, [](const PayoffPoint& p) {
            return !std::isfinite(p.x) || !std::isfinite(p.y);
        });
        if (!std::is_sorted(curve.points.begin(), curve.points.end(), before)) {
            std::stable_sort(curve.points.begin(), curve.points.end(), before);
        }
    }
    findDataRange();
    const ValueRange kept = visible_;
    visible_ = data_;
    if (!showedAll && kept.low < data_.high && data_.low < kept.high) {
        placeWindow(std::max(kept.low, data_.low), std::min(kept.high, data_.high));
    }
}

void PriceChart::setPriceMarkers(std::vector<PriceMarker> markers) {
    std::erase_if(markers, [](const PriceMarker& m) { return !std::isfinite(m.price); });
    priceMarkers_ = std::move(markers);
}

void PriceChart::setPointMarkers(std::vector<PointMarker> markers) {
    std::erase_if(markers, [](const PointMarker& m) {
        return !std::isfinite(m.at.x) || !std::isfinite(m.at.y);
    });
    pointMarkers_ = std::move(markers);
}

void PriceChart::setPriceBands(std::vector<PriceBand> bands) {
    std::erase_if(
        bands, [](const PriceBand& b) { return !std::isfinite(b.low) || !std::isfinite(b.high); });
    for (PriceBand& band : bands) {
        if (band.low > band.high) {
            std::swap(band.low, band.high);
        }
    }
    priceBands_ = std::move(bands);
}

void PriceChart::setValueBars(std::vector<ValueBar> bars) {
    std::erase_if(bars, [](const ValueBar& b) {
        return !std::isfinite(b.x) || !std::isfinite(b.low) || !std::isfinite(b.high);
    });
    valueBars_ = std::move(bars);
}

void PriceChart::setReadoutFormat(ReadoutFormat format) {
    readoutFormat_ = std::move(format);
}

void PriceChart::setValueSuffix(std::u16string suffix) {
    valueSuffix_ = std::move(suffix);
}

void PriceChart::setIncludeZero(bool include) {
    includeZero_ = include;
}

void PriceChart::findDataRange() {
    hasData_ = false;
    double low = kLargest;
    double high = -kLargest;
    for (const ChartCurve& curve : curves_) {
        if (!curve.points.empty()) {
            hasData_ = true;
            low = std::min(low, curve.points.front().x);
            high = std::max(high, curve.points.back().x);
        }
    }
    if (!hasData_) {
        data_ = {-1.0, 1.0};
    } else {
        // A range of one price, or one so narrow that half its width rounds to nothing.
        data_ = halfWidth({low, high}) > 0 ? ValueRange{low, high} : widened(low);
    }
}

ValueRange PriceChart::fittedValueRange() const {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    const auto take = [&](double value) {
        low = std::min(low, value);
        high = std::max(high, value);
    };
    for (const ChartCurve& curve : curves_) {
        const auto lower = std::lower_bound(curve.points.begin(), curve.points.end(),
                                            PayoffPoint{visible_.low, 0.0}, before);
        for (auto p = lower; p != curve.points.end() && p->x <= visible_.high; ++p) {
            take(p->y);
        }
        // Where the curve enters and leaves the window, between two points.
        for (const double end : {visible_.low, visible_.high}) {
            if (const std::optional<double> value = curveValueAt(curve.points, end)) {
                take(*value);
            }
        }
    }
    for (const PointMarker& marker : pointMarkers_) {
        if (visible_.low <= marker.at.x && marker.at.x <= visible_.high) {
            take(marker.at.y);
        }
    }
    for (const ValueBar& bar : valueBars_) {
        if (visible_.low <= bar.x && bar.x <= visible_.high) {
            take(bar.low);
            take(bar.high);
        }
    }
    if (includeZero_ || low > high) {
        take(0.0);
    }
    if (!(halfWidth({low, high}) > 0)) {
        return widened(low);
    }
    const double margin = halfWidth({low, high}) * 2 * kValueMargin;
    return {saturatedSum(low, -margin), saturatedSum(high, margin)};
}

bool PriceChart::placeWindow(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high) || !(low < high)) {
        return false;
    }
    const double dataHalf = halfWidth(data_);
    const double half =
        std::max(std::min(halfWidth({low, high}), dataHalf), dataHalf * kNarrowestWindow);
    ValueRange window = data_;
    // Zooming in and out by the same factor may come back a rounding short of the whole data.
    if (half < dataHalf * (1.0 - 1e-9)) {
        const double centre = std::clamp(low / 2 + high / 2, data_.low + half, data_.high - half);
        window = {std::max(data_.low, centre - half), std::min(data_.high, centre + half)};
        if (!(halfWidth(window) > 0)) {
            return false;  // narrower than the prices' resolution
        }
    }
    const bool changed = window != visible_;
    visible_ = window;
    return changed;
}

bool PriceChart::setVisibleRange(double low, double high) {
    return placeWindow(low, high);
}

bool PriceChart::zoom(double factor, double anchor) {
    if (!(factor > 0.0) || !std::isfinite(factor) || !std::isfinite(anchor)) {
        return false;
    }
    anchor = std::clamp(anchor, visible_.low, visible_.high);
    // In halves held to the doubles: a window over most of them zooms out too.
    const double below = (anchor / 2 - visible_.low / 2) * factor;
    const double above = (visible_.high / 2 - anchor / 2) * factor;
    const auto twice = [](double half) {
        return 2 * std::clamp(half, -kLargest / 2, kLargest / 2);
    };
    return placeWindow(twice(anchor / 2 - below), twice(anchor / 2 + above));
}

bool PriceChart::pan(double by) {
    if (!std::isfinite(by) || by == 0.0) {
        return false;
    }
    // Held at the data's ends, the window keeps its width.
    const double room =
        by > 0 ? saturatedSum(data_.high, -visible_.high) : saturatedSum(data_.low, -visible_.low);
    const double shift = by > 0 ? std::min(by, room) : std::max(by, room);
    if (shift == 0.0) {
        return false;
    }
    return placeWindow(saturatedSum(visible_.low, shift), saturatedSum(visible_.high, shift));
}

bool PriceChart::resetView() {
    const bool changed = visible_ != data_;
    visible_ = data_;
    return changed;
}

// ---- layout ----

void PriceChart::layout(TextMeasurer& measurer, std::int32_t width, std::int32_t height) {
    layout_ = ChartLayout{};
    ChartLayout& l = layout_;
    l.width = std::max(0, width);
    l.height = std::max(0, height);
    const FontDescription* previous = measurer.selectFont(nullptr);
    const TextExtent digit = measurer.textExtent(u"0");
    l.lineHeight = std::max(1, digit.height);
    digitWidth_ = std::max(1, digit.width);
    const std::int32_t pad = std::max(4, l.lineHeight / 2);
    l.tickLength = std::max(3, l.lineHeight / 4);
    const std::int32_t gap = std::max(2, l.lineHeight / 5);

    l.x = visible_;
    l.y = fittedValueRange();
    // Room above for the top y label's upper half, below for the x labels.
    l.plot.top = pad + l.lineHeight / 2;
    l.plot.bottom = std::max(l.plot.top, l.height - pad - l.lineHeight - gap - l.tickLength);
    placeYTicks(measurer);
    l.plot.right = std::max(l.plot.left, l.width - pad - digitWidth_);
    placeXTicks(measurer);
    // A label of a tick at one of the plot's ends that would leave the chart: the plot gives it
    // room once, rather than hide the end of the price axis.
    if (!l.xTickMarks.empty() && !l.xTickMarks.front().labelShown) {
        const ChartTick& first = l.xTickMarks.front();
        const std::int32_t over = 2 - first.labelRect.left;
        if (over > 0 && first.labelRect.right <= l.plot.right &&
            over < l.plot.right - l.plot.left) {
            l.plot.left += over;
            for (ChartTick& tick : l.yTickMarks) {  // the y labels stay beside the plot
                tick.labelRect.left += over;
                tick.labelRect.right += over;
                tick.labelShown = tick.labelShown && tick.labelRect.right <= l.width;
            }
            placeXTicks(measurer);
        }
    }
    if (!l.xTickMarks.empty() && !l.xTickMarks.back().labelShown) {
        const ChartTick& last = l.xTickMarks.back();
        const std::int32_t over = last.labelRect.right - (l.width - 2);
        if (over > 0 && last.labelRect.left >= l.plot.left && over < l.plot.right - l.plot.left) {
            l.plot.right -= over;
            placeXTicks(measurer);
        }
    }
    placeLegend(measurer);
    measurer.selectFont(previous);
}

// The finest step whose labels stand a line and a gap apart; the column of labels is as wide as the
// widest of them, and the plot starts right of it.
void PriceChart::placeYTicks(TextMeasurer& measurer) {
    ChartLayout& l = layout_;
    const std::int32_t pad = std::max(4, l.lineHeight / 2);
    const std::int32_t gap = std::max(2, l.lineHeight / 5);
    l.plot.left = pad;
    const std::int32_t plotHeight = l.plot.bottom - l.plot.top;
    if (plotHeight <= l.lineHeight) {
        return;
    }
    // The ticks of the finest step at least `spacing` pixels apart whose rows stand a line and a
    // gap apart.
    const auto ticksApart = [&](double spacing) {
        std::optional<TickStep> step = stepAtLeast(halfWidth(l.y) * 2 / plotHeight * spacing);
        std::optional<AxisTicks> ticks;
        for (int attempt = 0; step && attempt < 8 && !ticks; ++attempt) {
            ticks = ticksAt(l.y.low, l.y.high, *step);
            if (ticks && ticks->count > 1) {
                const double apart = toPixelY(ticks->value(0)) - toPixelY(ticks->value(1));
                if (apart < l.lineHeight + gap) {
                    ticks.reset();
                }
            }
            if (!ticks) {
                step = step->next();
            }
        }
        return ticks;
    };
    std::optional<AxisTicks> ticks =
        ticksApart(std::max(2.5 * l.lineHeight, plotHeight / kMostYTicks));
    // A short chart whose roomy step leaves one row or none takes the closest rows that still read,
    // so that its scale shows.
    if (!ticks || ticks->count < 2) {
        if (std::optional<AxisTicks> closer = ticksApart(l.lineHeight + gap);
            closer && closer->count > (ticks ? ticks->count : 0)) {
            ticks = closer;
        }
    }
    if (!ticks) {
        return;
    }
    l.yTicks = ticks;
    std::int32_t widest = 0;
    for (std::int32_t i = 0; i < ticks->count; ++i) {
        ChartTick tick;
        tick.value = ticks->value(i);
        tick.pixel = std::clamp(floorPixel(toPixelY(tick.value)), l.plot.top, l.plot.bottom - 1);
        tick.label = tickLabel(*ticks, i) + valueSuffix_;
        const std::int32_t labelWidth = measurer.textExtent(tick.label).width;
        widest = std::max(widest, labelWidth);
        tick.labelRect = {0, tick.pixel - l.lineHeight / 2, labelWidth,
                          tick.pixel - l.lineHeight / 2 + l.lineHeight};
        l.yTickMarks.push_back(std::move(tick));
    }
    l.plot.left = pad + widest + gap + l.tickLength;
    const std::int32_t labelRight = l.plot.left - l.tickLength - gap;
    for (ChartTick& tick : l.yTickMarks) {
        const std::int32_t labelWidth = tick.labelRect.right;
        tick.labelRect.left = labelRight - labelWidth;
        tick.labelRect.right = labelRight;
        tick.labelShown = tick.labelRect.left >= 0 && tick.labelRect.right <= l.width &&
                          tick.labelRect.top >= 0 && tick.labelRect.bottom <= l.height;
    }
}

// The finest step whose labels, centred under their ticks, keep two digits' width apart; a label
// that would leave the chart or meet a y label is left out.
void PriceChart::placeXTicks(TextMeasurer& measurer) {
    ChartLayout& l = layout_;
    l.xTicks.reset();
    l.xTickMarks.clear();
    const std::int32_t gap = std::max(2, l.lineHeight / 5);
    const std::int32_t plotWidth = l.plot.right - l.plot.left;
    if (plotWidth <= 2 * digitWidth_) {
        return;
    }
    const double spacing = std::max(6.0 * digitWidth_, plotWidth / kMostXTicks);
    std::optional<TickStep> step = stepAtLeast(halfWidth(l.x) * 2 / plotWidth * spacing);
    const std::int32_t labelTop = l.plot.bottom + l.tickLength + gap;
    for (int attempt = 0; step && attempt < 12; ++attempt, step = step->next()) {
        const std::optional<AxisTicks> ticks = ticksAt(l.x.low, l.x.high, *step);
        if (!ticks) {
            continue;
        }
        std::vector<ChartTick> marks;
        bool collide = false;
        std::optional<PixelRect> lastShown;  // the rectangle of the last label shown
        for (std::int32_t i = 0; i < ticks->count && !collide; ++i) {
            ChartTick tick;
            tick.value = ticks->value(i);
            tick.pixel =
                std::clamp(floorPixel(toPixelX(tick.value)), l.plot.left, l.plot.right - 1);
            tick.label = tickLabel(*ticks, i);
            const std::int32_t labelWidth = measurer.textExtent(tick.label).width;
            const std::int32_t left = tick.pixel - labelWidth / 2;
            tick.labelRect = {left, labelTop, left + labelWidth, labelTop + l.lineHeight};
            tick.labelShown = tick.labelRect.left >= 0 && tick.labelRect.right <= l.width &&
                              tick.labelRect.bottom <= l.height;
            for (const ChartTick& yTick : l.yTickMarks) {
                if (yTick.labelShown && intersects(grown(yTick.labelRect, gap), tick.labelRect)) {
                    tick.labelShown = false;
                }
            }
            marks.push_back(std::move(tick));
            if (marks.back().labelShown) {
                collide =
                    lastShown && marks.back().labelRect.left - lastShown->right < 2 * digitWidth_;
                lastShown = marks.back().labelRect;
            }
        }
        if (!collide) {
            l.xTicks = ticks;
            l.xTickMarks = std::move(marks);
            return;
        }
    }
}

// The legend goes into the corner of the plot where it covers no extreme of a curve and no
// point marker, and the fewest stretches of the curves and markers; among equals, in the order
// top right, top left, bottom right, bottom left. Without room in the plot there is none.
void PriceChart::placeLegend(TextMeasurer& measurer) {
    ChartLayout& l = layout_;
    std::vector<LegendRow> rows;
    for (const ChartCurve& curve : curves_) {
        if (!curve.name.empty()) {
            rows.push_back({LegendRow::Sample::line,
                            curve.colour,
                            curve.width,
                            curve.style,
                            curve.name,
                            {},
                            0,
                            0});
        }
    }
    for (const PriceMarker& marker : priceMarkers_) {
        if (!marker.name.empty()) {
            rows.push_back(
                {LegendRow::Sample::line, marker.colour, 1.0, marker.style, marker.name, {}, 0, 0});
        }
    }
    for (const PriceBand& band : priceBands_) {
        if (!band.name.empty()) {
            rows.push_back({LegendRow::Sample::band,
                            band.colour,
                            1.0,
                            LineStyle::solid,
                            band.name,
                            {},
                            0,
                            0,
                            band.opacity});
        }
    }
    const auto listOnce = [&rows](LegendRow::Sample sample, Rgb colour,
                                  const std::u16string& name) {
        const bool listed = std::any_of(rows.begin(), rows.end(), [&](const LegendRow& row) {
            return row.sample == sample && row.name == name;
        });
        if (!name.empty() && !listed) {
            rows.push_back({sample, colour, 1.0, LineStyle::solid, name, {}, 0, 0});
        }
    };
    for (const PointMarker& marker : pointMarkers_) {
        listOnce(LegendRow::Sample::dot, marker.colour, marker.name);
    }
    for (const ValueBar& bar : valueBars_) {
        listOnce(LegendRow::Sample::bar, bar.colour, bar.name);
    }
    // A legend over more than a quarter of the plot hides too much of it: it names the curves
    // alone then, and where even that is too large there is none.
    const auto area = [](std::int64_t width, std::int64_t height) { return width * height; };
    const std::int64_t plotArea = area(l.plot.right - l.plot.left, l.plot.bottom - l.plot.top);
    const std::size_t curveRows = static_cast<std::size_t>(std::count_if(
        curves_.begin(), curves_.end(), [](const ChartCurve& c) { return !c.name.empty(); }));
    const std::int32_t inner = std::max(4, l.lineHeight / 3);
    const std::int32_t sampleWidth = std::max(16, 3 * digitWidth_);
    const std::int32_t rowHeight = l.lineHeight + std::max(2, l.lineHeight / 5);
    std::int32_t boxWidth = 0;
    std::int32_t boxHeight = 0;
    const auto measure = [&] {
        std::int32_t widest = 0;
        for (const LegendRow& row : rows) {
            widest = std::max(widest, measurer.textExtent(row.name).width);
        }
        boxWidth = 2 * inner + sampleWidth + digitWidth_ + widest;
        boxHeight = 2 * inner + static_cast<std::int32_t>(rows.size()) * rowHeight;
    };
    measure();
    if (4 * area(boxWidth, boxHeight) > plotArea) {
        rows.resize(curveRows);
        measure();
    }
    if (rows.empty() || 4 * area(boxWidth, boxHeight) > plotArea) {
        return;
    }
    const std::int32_t inset = std::max(6, l.lineHeight / 2);
    const PixelRect& p = l.plot;
    if (boxWidth > p.right - p.left - 2 * inset || boxHeight > p.bottom - p.top - 2 * inset) {
        return;
    }
    const std::int32_t leftX = p.left + inset;
    const std::int32_t rightX = p.right - inset - boxWidth;
    const std::int32_t topY = p.top + inset;
    const std::int32_t bottomY = p.bottom - inset - boxHeight;
    const std::pair<LegendCorner, PixelRect> corners[] = {
        {LegendCorner::topRight, {rightX, topY, rightX + boxWidth, topY + boxHeight}},
        {LegendCorner::topLeft, {leftX, topY, leftX + boxWidth, topY + boxHeight}},
        {LegendCorner::bottomRight, {rightX, bottomY, rightX + boxWidth, bottomY + boxHeight}},
        {LegendCorner::bottomLeft, {leftX, bottomY, leftX + boxWidth, bottomY + boxHeight}},
    };
    std::int32_t bestExtremes = std::numeric_limits<std::int32_t>::max();
    std::int32_t bestCost = std::numeric_limits<std::int32_t>::max();
    for (const auto& [corner, box] : corners) {
        std::int32_t extremes = 0;
        const std::int32_t cost = legendCost(box, extremes);
        if (extremes < bestExtremes || (extremes == bestExtremes && cost < bestCost)) {
            bestExtremes = extremes;
            bestCost = cost;
            l.legendCorner = corner;
            l.legend = box;
        }
    }
    std::int32_t rowTop = l.legend.top + inner;
    for (LegendRow& row : rows) {
        row.sampleRect = {l.legend.left + inner, rowTop, l.legend.left + inner + sampleWidth,
                          rowTop + rowHeight};
        row.textX = row.sampleRect.right + digitWidth_;
        row.textY = rowTop + (rowHeight - l.lineHeight) / 2;
        rowTop += rowHeight;
    }
    l.legendRows = std::move(rows);
}

// How much of the chart a legend box would hide: the curves' segments and the price markers
// through it or close by; `extremes` counts the highest and lowest visible point of each curve
// and the point markers under it or next to it, which it must not hide.
std::int32_t PriceChart::legendCost(const PixelRect& box, std::int32_t& extremes) const {
    // A curve that passes within a few pixels of the box looks hidden by it; an extreme must keep
    // a line's height off.
    const PixelRect touched = grown(box, 4);
    const PixelRect near = grown(box, std::max(8, layout_.lineHeight));
    std::int32_t cost = 0;
    extremes = 0;
    for (const ChartCurve& curve : curves_) {
        const auto [first, last] = visibleSpan(curve.points, visible_.low, visible_.high);
        if (first >= last) {
            continue;
        }
        std::optional<PlotPoint> previous;
        std::optional<PlotPoint> highest;
        std::optional<PlotPoint> lowest;
        const auto consider = [&](PlotPoint point) {
            if (!highest || point.y < highest->y) {
                highest = point;
            }
            if (!lowest || point.y > lowest->y) {
                lowest = point;
            }
        };
        for (std::size_t i = first; i < last; ++i) {
            const PayoffPoint& p = curve.points[i];
            const PlotPoint pixel{toPixelX(p.x), toPixelY(p.y)};
            if (previous && crosses(*previous, pixel, touched)) {
                ++cost;
            }
            previous = pixel;
            if (visible_.low <= p.x && p.x <= visible_.high) {
                consider(pixel);
            }
        }
        for (const double end : {visible_.low, visible_.high}) {
            if (const std::optional<double> value = curveValueAt(curve.points, end)) {
                consider({toPixelX(end), toPixelY(*value)});
            }
        }
        extremes += highest && contains(near, *highest) ? 1 : 0;
        extremes += lowest && contains(near, *lowest) ? 1 : 0;
    }
    for (const PriceMarker& marker : priceMarkers_) {
        const double column = toPixelX(marker.price);
        cost += touched.left <= column && column <= touched.right ? 1 : 0;
    }
    for (const PointMarker& marker : pointMarkers_) {
        extremes += contains(near, {toPixelX(marker.at.x), toPixelY(marker.at.y)}) ? 1 : 0;
    }
    return cost;
}

// ---- mapping ----

double PriceChart::toPixelX(double price) const {
    const ChartLayout& l = layout_;
    const double t = placeIn(price, l.x);
    return l.plot.left + t * (l.plot.right - l.plot.left);
}

double PriceChart::toPixelY(double value) const {
    const ChartLayout& l = layout_;
    const double t = placeIn(value, l.y);
    return l.plot.bottom - t * (l.plot.bottom - l.plot.top);
}

double PriceChart::fromPixelX(double px) const {
    const ChartLayout& l = layout_;
    const std::int32_t plotWidth = l.plot.right - l.plot.left;
    return plotWidth > 0 ? lerp(l.x.low, l.x.high, (px - l.plot.left) / plotWidth) : l.x.low;
}

double PriceChart::fromPixelY(double py) const {
    const ChartLayout& l = layout_;
    const std::int32_t plotHeight = l.plot.bottom - l.plot.top;
    return plotHeight > 0 ? lerp(l.y.low, l.y.high, (l.plot.bottom - py) / plotHeight) : l.y.low;
}

bool PriceChart::plotContains(double px, double py) const {
    const PixelRect& p = layout_.plot;
    return p.left <= px && px <= p.right && p.top <= py && py <= p.bottom;
}

// ---- readout ----

std::optional<ChartReadout> PriceChart::readoutAt(double px) const {
    const PixelRect& p = layout_.plot;
    if (!hasData_ || !(p.left <= px && px <= p.right) || p.right <= p.left) {
        return std::nullopt;
    }
    ChartReadout readout;
    readout.price = std::clamp(fromPixelX(px), layout_.x.low, layout_.x.high);
    for (const ChartCurve& curve : curves_) {
        readout.values.push_back(curveValueAt(curve.points, readout.price));
    }
    return readout;
}

std::vector<std::u16string> PriceChart::readoutLines(const ChartReadout& readout) const {
    std::vector<std::u16string> lines;
    lines.push_back((readoutFormat_.priceName.empty() ? say(VELMORA_TR("PriceChart", "Цена: "))
                                                      : readoutFormat_.priceName + u": ") +
                    formatFixed(readout.price, readoutDecimals(layout_.xTicks)));
    const std::int32_t decimals = readoutDecimals(layout_.yTicks);
    for (std::size_t i = 0; i < curves_.size() && i < readout.values.size(); ++i) {
        const std::optional<double>& value = readout.values[i];
        std::u16string text = u"—";
        if (value) {
            text = readoutFormat_.valueText ? readoutFormat_.valueText(i, readout.price, *value)
                                            : formatFixed(*value, decimals);
        }
        lines.push_back(curves_[i].name + u": " + text);
    }
    return lines;
}

}  // namespace velmora
