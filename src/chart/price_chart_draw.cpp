// Drawing of the desktop price chart on a PlotCanvas, from the last layout.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "chart/price_chart.h"

namespace velmora {
namespace {

constexpr Rgb kBackground = kChartBackground;
constexpr Rgb kGrid = kChartGridColour;
constexpr Rgb kFrame = kChartFrameColour;
constexpr Rgb kTick{150, 150, 150};
constexpr Rgb kZeroLine = kChartZeroLineColour;
constexpr Rgb kLabel = kChartLabelColour;
constexpr Rgb kText{30, 30, 30};
constexpr Rgb kBoxFrame{200, 200, 200};
constexpr Rgb kCrosshair = kChartCrosshairColour;
constexpr std::uint8_t kBoxOpacity = 235;
constexpr double kDotRadius = 3.0;
constexpr double kDotRing = 1.5;
constexpr double kBarWidth = 2.0;  // white around a dot, so that it stands out on a curve
// How far, in logical pixels, a drawn curve may pass from a point of it.
constexpr double kCurveTolerance = 0.125;

bool before(const PayoffPoint& a, const PayoffPoint& b) {
    return a.x < b.x;
}

// The middle of a pixel column or row, where a 1-pixel line covers it alone.
double centreOf(std::int32_t pixel) {
    return pixel + 0.5;
}

void outline(PlotCanvas& canvas, const PixelRect& r, Rgb colour) {
    canvas.fillRect({r.left, r.top, r.right, r.top + 1}, colour);
    canvas.fillRect({r.left, r.bottom - 1, r.right, r.bottom}, colour);
    canvas.fillRect({r.left, r.top + 1, r.left + 1, r.bottom - 1}, colour);
    canvas.fillRect({r.right - 1, r.top + 1, r.right, r.bottom - 1}, colour);
}

// Pixel coordinates far off the chart are held a little beyond it, where a canvas's arithmetic
// stays exact and the clip cuts them.
double held(double pixel, double low, double high) {
    const double margin = 1e6;
    return std::clamp(pixel, low - margin, high + margin);
}

void ringedDot(PlotCanvas& canvas, PlotPoint centre, Rgb colour) {
    canvas.dot(centre, kDotRadius + kDotRing, kBackground);
    canvas.dot(centre, kDotRadius, colour);
}

void drawSample(PlotCanvas& canvas, const LegendRow& row) {
    const double middle = row.sampleRect.top + row.sampleRect.bottom;
    const PlotPoint centre{(row.sampleRect.left + row.sampleRect.right) / 2.0, middle / 2.0};
    if (row.sample == LegendRow::Sample::dot) {
        ringedDot(canvas, centre, row.colour);
        return;
    }
    const PixelRect& r = row.sampleRect;
    const std::int32_t inset = (r.bottom - r.top) / 5;
    if (row.sample == LegendRow::Sample::band) {
        canvas.fillRect({r.left, r.top + inset, r.right, r.bottom - inset}, row.colour,
                        row.opacity);
        return;
    }
    if (row.sample == LegendRow::Sample::bar) {
        canvas.setStroke({row.colour, kBarWidth, LineStyle::solid, false});
        const double x = centreOf(static_cast<std::int32_t>(centre.x));
        canvas.line({x, static_cast<double>(r.top + inset)},
                    {x, static_cast<double>(r.bottom - inset)});
        return;
    }
    canvas.setStroke({row.colour, row.width, row.style, row.width != 1.0});
    const double y = row.width == 1.0 ? centreOf(static_cast<std::int32_t>(centre.y)) : centre.y;
    canvas.line({static_cast<double>(row.sampleRect.left), y},
                {static_cast<double>(row.sampleRect.right), y});
}

// Gathers a dense polyline's points column by column and keeps, of the points in one pixel
// column, the first, the highest and the lowest in their order, and the last: the line through
// them covers the same pixels.
class ColumnThinner {
public:
    explicit ColumnThinner(std::vector<PlotPoint>& out) : out_(out) {}

    void add(PlotPoint point) {
        const double column = std::floor(point.x);
        if (count_ == 0 || column != column_) {
            flush();
            column_ = column;
            first_ = top_ = bottom_ = last_ = point;
            count_ = 1;
            topOrder_ = bottomOrder_ = 1;
            return;
        }
        ++count_;
        last_ = point;
        if (point.y < top_.y) {
            top_ = point;
            topOrder_ = count_;
        }
        if (point.y > bottom_.y) {
            bottom_ = point;
            bottomOrder_ = count_;
        }
    }

    void flush() {
        if (count_ == 0) {
            return;
        }
        out_.push_back(first_);
        const bool topFirst = topOrder_ < bottomOrder_;
        const std::size_t orders[2] = {topFirst ? topOrder_ : bottomOrder_,
                                       topFirst ? bottomOrder_ : topOrder_};
        const PlotPoint points[2] = {topFirst ? top_ : bottom_, topFirst ? bottom_ : top_};
        for (int i = 0; i < 2; ++i) {
            if (orders[i] != 1 && orders[i] != count_) {
                out_.push_back(points[i]);
            }
        }
        if (count_ > 1) {
            out_.push_back(last_);
        }
        count_ = 0;
    }

private:
    std::vector<PlotPoint>& out_;
    double column_ = 0.0;
    std::size_t count_ = 0;
    PlotPoint first_, top_, bottom_, last_;
    std::size_t topOrder_ = 0;
    std::size_t bottomOrder_ = 0;
};

// Drops the points of a polyline that lie within `tolerance` of the line drawn without them, in
// one pass: from each kept point, the directions that pass within the tolerance of every point
// since narrow down to a wedge, and the point before the first that falls outside it (or that
// turns back toward the kept point) is kept next. A smoothed line of a width of a pixel or two
// looks the same, and its drawing costs by the segment.
void simplify(std::vector<PlotPoint>& points, double tolerance) {
    if (points.size() < 3) {
        return;
    }
    const double pi = std::acos(-1.0);
    std::size_t kept = 1;  // points[0..kept) are the result so far
    PlotPoint anchor = points[0];
    std::size_t anchorIndex = 0;
    std::size_t last = 0;  // the latest point the segment from the anchor may end at
    double low = -pi;
    double high = pi;
    double farthest = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PlotPoint p = points[i];
        const double dx = p.x - anchor.x;
        const double dy = p.y - anchor.y;
        const double reach = std::hypot(dx, dy);
        if (reach <= tolerance && farthest <= tolerance) {
            last = i;
            continue;
        }
        const double direction = std::atan2(dy, dx);
        if (low <= direction && direction <= high && reach >= farthest - tolerance) {
            const double spread = std::asin(std::min(1.0, tolerance / reach));
            low = std::max(low, direction - spread);
            high = std::min(high, direction + spread);
            farthest = std::max(farthest, reach);
            last = i;
            continue;
        }
        if (last == anchorIndex) {  // no direction at all (a NaN): the point is kept as it is
            last = i;
            continue;
        }
        // The segment ends at the latest point that fitted; the next starts there.
        anchorIndex = last;
        anchor = points[last];
        points[kept++] = anchor;
        low = -pi;
        high = pi;
        farthest = 0.0;
        --i;  // the same point again, from the new anchor
    }
    points[kept++] = points.back();
    points.resize(kept);
}

// `colour` laid over `ground` by `opacity` of 255, each channel rounded to the nearest.
Rgb over(Rgb ground, Rgb colour, std::uint8_t opacity) {
    const auto channel = [opacity](std::uint8_t below, std::uint8_t above) {
        return static_cast<std::uint8_t>((below * (255 - opacity) + above * opacity + 127) / 255);
    };
    return {channel(ground.red, colour.red), channel(ground.green, colour.green),
            channel(ground.blue, colour.blue)};
}

}  // namespace

// The bands on the bare plot, before its grid: each stretch of columns between two bands' edges
// filled once, plainly, in the colour of the bands over it laid on the background in their order.
// It looks as the shades laid one over another would, at the cost of plain fills: a fill with an
// opacity over the whole plot takes about a millisecond at 1600 x 1000, a date step's eighth.
void PriceChart::drawBands(PlotCanvas& canvas) const {
    const ChartLayout& l = layout_;
    const PixelRect& p = l.plot;
    struct Columns {
        std::int32_t from = 0;
        std::int32_t to = 0;
        const PriceBand* band = nullptr;
    };
    std::vector<Columns> spans;
    std::vector<std::int32_t> edges;
    for (const PriceBand& band : priceBands_) {
        if (band.high < l.x.low || band.low > l.x.high) {
            continue;
        }
        const auto left =
            static_cast<std::int32_t>(std::floor(held(toPixelX(band.low), p.left, p.right)));
        const auto right =
            static_cast<std::int32_t>(std::ceil(held(toPixelX(band.high), p.left, p.right)));
        const std::int32_t from = std::clamp(left, p.left, p.right - 1);
        const std::int32_t to = std::clamp(std::max(right, from + 1), from + 1, p.right);
        spans.push_back({from, to, &band});
        edges.push_back(from);
        edges.push_back(to);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        Rgb colour = kBackground;
        bool covered = false;
        for (const Columns& span : spans) {
            if (span.from <= edges[i] && edges[i + 1] <= span.to) {
                colour = over(colour, span.band->colour, span.band->opacity);
                covered = true;
            }
        }
        if (covered) {
            canvas.fillRect({edges[i], p.top, edges[i + 1], p.bottom}, colour);
        }
    }
}

void PriceChart::drawBars(PlotCanvas& canvas) const {
    const ChartLayout& l = layout_;
    const PixelRect& p = l.plot;
    for (const ValueBar& bar : valueBars_) {
        if (bar.x < l.x.low || bar.x > l.x.high) {
            continue;
        }
        const double x = held(toPixelX(bar.x), p.left, p.right);
        canvas.setStroke({bar.colour, kBarWidth, LineStyle::solid, true});
        canvas.line({x, held(toPixelY(bar.low), p.top, p.bottom)},
                    {x, held(toPixelY(bar.high), p.top, p.bottom)});
    }
}

void PriceChart::draw(PlotCanvas& canvas) const {
    const ChartLayout& l = layout_;
    const FontDescription* previous = canvas.selectFont(nullptr);
    canvas.fillRect({0, 0, l.width, l.height}, kBackground);
    const PixelRect& p = l.plot;
    if (p.right - p.left < 2 || p.bottom - p.top < 2) {
        canvas.selectFont(previous);
        return;
    }

    drawBands(canvas);
    for (const ChartTick& tick : l.xTickMarks) {
        canvas.fillRect({tick.pixel, p.top, tick.pixel + 1, p.bottom}, kGrid);
    }
    for (const ChartTick& tick : l.yTickMarks) {
        canvas.fillRect({p.left, tick.pixel, p.right, tick.pixel + 1}, kGrid);
    }
    if (l.y.low < 0.0 && 0.0 < l.y.high) {
        const std::int32_t row =
            std::clamp(static_cast<std::int32_t>(std::floor(toPixelY(0.0))), p.top, p.bottom - 1);
        canvas.fillRect({p.left, row, p.right, row + 1}, kZeroLine);
    }
    outline(canvas, p, kFrame);

    for (const ChartTick& tick : l.xTickMarks) {
        canvas.fillRect({tick.pixel, p.bottom, tick.pixel + 1, p.bottom + l.tickLength}, kTick);
        if (tick.labelShown) {
            canvas.text(tick.labelRect.left, tick.labelRect.top, tick.label, kLabel);
        }
    }
    for (const ChartTick& tick : l.yTickMarks) {
        canvas.fillRect({p.left - l.tickLength, tick.pixel, p.left, tick.pixel + 1}, kTick);
        if (tick.labelShown) {
            canvas.text(tick.labelRect.left, tick.labelRect.top, tick.label, kLabel);
        }
    }

    canvas.setClip(&p);
    for (const PriceMarker& marker : priceMarkers_) {
        if (l.x.low <= marker.price && marker.price <= l.x.high) {
            const std::int32_t column = std::clamp(
                static_cast<std::int32_t>(std::floor(toPixelX(marker.price))), p.left, p.right - 1);
            canvas.setStroke({marker.colour, 1.0, marker.style, false});
            canvas.line({centreOf(column), static_cast<double>(p.top)},
                        {centreOf(column), static_cast<double>(p.bottom)});
        }
    }

    // Each curve's visible points; where several fall in one pixel column, the first, the lowest,
    // the highest and the last of them draw the same line.
    std::vector<PlotPoint> line;
    const std::size_t columns = static_cast<std::size_t>(p.right - p.left) + 1;
    for (const ChartCurve& curve : curves_) {
        const auto first = std::lower_bound(curve.points.begin(), curve.points.end(),
                                            PayoffPoint{l.x.low, 0.0}, before);
        const auto last =
            std::upper_bound(first, curve.points.end(), PayoffPoint{l.x.high, 0.0}, before);
        const auto from = first != curve.points.begin() ? first - 1 : first;
        const auto to = last != curve.points.end() ? last + 1 : last;
        const auto count = static_cast<std::size_t>(to - from);
        if (count == 0) {
            continue;
        }
        const bool thin = count > 2 * columns;
        line.clear();
        ColumnThinner thinner(line);
        for (auto point = from; point != to; ++point) {
            const PlotPoint pixel{held(toPixelX(point->x), p.left, p.right),
                                  held(toPixelY(point->y), p.top, p.bottom)};
            if (thin) {
                thinner.add(pixel);
            } else {
                line.push_back(pixel);
            }
        }
        thinner.flush();
        simplify(line, kCurveTolerance);
        canvas.setStroke({curve.colour, curve.width, curve.style, true});
        if (line.size() == 1) {
            canvas.dot(line.front(), curve.width, curve.colour);
        } else {
            canvas.polyline(line);
        }
    }
    drawBars(canvas);
    for (const PointMarker& marker : pointMarkers_) {
        if (l.x.low <= marker.at.x && marker.at.x <= l.x.high) {
            ringedDot(canvas, {toPixelX(marker.at.x), toPixelY(marker.at.y)}, marker.colour);
        }
    }
    canvas.setClip(nullptr);

    if (!l.legendRows.empty()) {
        canvas.fillRect(l.legend, kBackground, kBoxOpacity);
        outline(canvas, l.legend, kBoxFrame);
        for (const LegendRow& row : l.legendRows) {
            drawSample(canvas, row);
            canvas.text(row.textX, row.textY, row.name, kText);
        }
    }
    canvas.selectFont(previous);
}

void PriceChart::drawCrosshair(PlotCanvas& canvas, const ChartReadout& readout, double pointerY,
                               PixelRect* boxRect) const {
    const ChartLayout& l = layout_;
    const PixelRect& p = l.plot;
    if (p.right - p.left < 2 || p.bottom - p.top < 2) {
        return;
    }
    const FontDescription* previous = canvas.selectFont(nullptr);
    // The column of the readout's price; a price read off a column maps back to it within a
    // rounding, which may fall just short of the column's left edge.
    const std::int32_t column = std::clamp(
        static_cast<std::int32_t>(std::floor(toPixelX(readout.price) + 1e-6)), p.left, p.right - 1);
    canvas.setStroke({kCrosshair, 1.0, LineStyle::solid, false});
    canvas.line({centreOf(column), static_cast<double>(p.top)},
                {centreOf(column), static_cast<double>(p.bottom)});
    canvas.setClip(&p);
    for (std::size_t i = 0; i < curves_.size() && i < readout.values.size(); ++i) {
        if (readout.values[i]) {
            ringedDot(canvas,
                      {centreOf(column), held(toPixelY(*readout.values[i]), p.top, p.bottom)},
                      curves_[i].colour);
        }
    }
    canvas.setClip(nullptr);

    // The box: the price, then a row per curve with its colour's sample.
    const std::vector<std::u16string> lines = readoutLines(readout);
    const std::int32_t digit = std::max(1, digitWidth_);
    const std::int32_t inner = std::max(4, l.lineHeight / 3);
    const std::int32_t sampleWidth = 2 * digit;
    std::int32_t widest = 0;
    for (const std::u16string& line : lines) {
        widest = std::max(widest, canvas.textExtent(line).width);
    }
    const std::int32_t width = 2 * inner + sampleWidth + digit + widest;
    const std::int32_t rowHeight = l.lineHeight + std::max(2, l.lineHeight / 5);
    const std::int32_t height = 2 * inner + static_cast<std::int32_t>(lines.size()) * rowHeight;
    // Beside the crosshair: right of it or left of it where the plot has room (on the roomier
    // side moved into the plot where it has none), below the pointer or else above it (without a
    // pointer, at the plot's top or else its bottom), or else below or above the legend; the first
    // of these inside the plot that leaves the legend free, in that order, or else the first.
    // Never outside the chart, however small.
    const std::int32_t offset = std::max(10, l.lineHeight);
    std::vector<std::int32_t> lefts;
    if (column + offset + width <= p.right) {
        lefts.push_back(column + offset);
    }
    if (column - offset - width >= p.left) {
        lefts.push_back(column - offset - width);
    }
    if (lefts.empty()) {
        lefts.push_back(column - p.left > p.right - column ? p.left : p.right - width);
    }
    std::vector<std::int32_t> tops;
    const auto fits = [&p, height](std::int32_t top) {
        return p.top <= top && top + height <= p.bottom;
    };
    const auto offer = [&tops, &fits](std::int32_t top) {
        if (fits(top)) {
            tops.push_back(top);
        }
    };
    if (std::isfinite(pointerY)) {
        const auto row = static_cast<std::int32_t>(std::clamp(pointerY, -1e6, 1e6));
        offer(row + offset / 2);
        offer(row - offset / 2 - height);
    } else {
        offer(p.top + offset / 2);
        offer(p.bottom - offset / 2 - height);
    }
    if (!l.legendRows.empty()) {  // clear of the legend, below or above it
        offer(l.legend.bottom + offset / 2);
        offer(l.legend.top - offset / 2 - height);
    }
    if (tops.empty()) {
        tops.push_back(p.top);
    }
    const auto clearOfLegend = [&l](const PixelRect& r) {
        return l.legendRows.empty() || r.right <= l.legend.left || l.legend.right <= r.left ||
               r.bottom <= l.legend.top || l.legend.bottom <= r.top;
    };
    PixelRect box{lefts.front(), tops.front(), lefts.front() + width, tops.front() + height};
    bool placed = false;
    for (const std::int32_t top : tops) {
        for (const std::int32_t left : lefts) {
            const PixelRect place{left, top, left + width, top + height};
            if (!placed && clearOfLegend(place)) {
                box = place;
                placed = true;
            }
        }
    }
    const std::int32_t left = std::clamp(box.left, 0, std::max(0, l.width - width));
    const std::int32_t top = std::clamp(box.top, 0, std::max(0, l.height - height));
    box = {left, top, left + width, top + height};

    canvas.fillRect(box, kBackground, kBoxOpacity);
    outline(canvas, box, kBoxFrame);
    std::int32_t rowTop = box.top + inner;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int32_t textX = box.left + inner + sampleWidth + digit;
        const std::int32_t textY = rowTop + (rowHeight - l.lineHeight) / 2;
        if (i > 0) {
            const ChartCurve& curve = curves_[i - 1];
            canvas.setStroke({curve.colour, std::max(2.0, curve.width), curve.style, false});
            const double y = rowTop + rowHeight / 2;
            canvas.line({static_cast<double>(box.left + inner), y},
                        {static_cast<double>(box.left + inner + sampleWidth), y});
        }
        canvas.text(i == 0 ? box.left + inner : textX, textY, lines[i], kText);
        rowTop += rowHeight;
    }
    if (boxRect != nullptr) {
        *boxRect = box;
    }
    canvas.selectFont(previous);
}

}  // namespace velmora
