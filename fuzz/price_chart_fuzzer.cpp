// The desktop price chart's model, layout, readout and drawing for any size, any text sizes, any
// zooms and pans and any points (NaN, infinities and extremes included), drawn on the tests'
// recording plot canvas. Beyond running clean under the sanitizers: the visible window stays a
// finite range inside the data; every tick lies in its range on a 1-2-5 step; every text drawn
// lies inside the chart and over no other; the legend lies inside the plot; the readout's values
// are the curves' values at its price; drawing gives the font back.
//
// Input: a flags byte (bit 0: the values' range takes in zero; bit 1: a price marker and two
// point markers come next, a double each coordinate), the width and height (16 bits each), the
// character width and text height (a byte each), the number of curves (a byte, 1 to 4), the
// number of zoom or pan steps (a byte, up to 7) and each step (a byte saying zoom or pan, and two
// doubles), a pointer column (a double), then the points to the end as pairs of doubles, dealt
// to the curves in turn.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/price_chart.h"
#include "fuzz_input.h"
#include "platform/text.h"
#include "support/recording_plot_canvas.h"

namespace velmora::fuzz {
namespace {

bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const PixelRect& inner, const PixelRect& outer) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

void checkWindow(const PriceChart& chart) {
    const ValueRange data = chart.dataRange();
    const ValueRange visible = chart.visibleRange();
    check(std::isfinite(data.low) && std::isfinite(data.high) && data.low < data.high,
          "the data's range is finite and has a width");
    check(std::isfinite(visible.low) && std::isfinite(visible.high) && visible.low < visible.high,
          "the visible window is finite and has a width");
    check(data.low <= visible.low && visible.high <= data.high, "the window lies in the data");
}

void checkAxis(const std::optional<AxisTicks>& ticks, const std::vector<ChartTick>& marks,
               ValueRange range) {
    if (!ticks) {
        check(marks.empty(), "no marks without ticks");
        return;
    }
    check(marks.size() == static_cast<std::size_t>(ticks->count), "a mark per tick");
    const std::int32_t mantissa = ticks->step.mantissa;
    check(mantissa == 1 || mantissa == 2 || mantissa == 5, "a 1-2-5 step");
    for (const ChartTick& mark : marks) {
        check(range.low <= mark.value && mark.value <= range.high, "a tick lies in its range");
        check(mark.label.size() <= kMaxTextUnits, "a label fits 31 units");
    }
}

void checkLayout(const PriceChart& chart) {
    const ChartLayout& l = chart.chartLayout();
    check(std::isfinite(chart.toPixelX(l.x.low)) && std::isfinite(chart.toPixelX(l.x.high)) &&
              std::isfinite(chart.toPixelY(l.y.low)) && std::isfinite(chart.toPixelY(l.y.high)),
          "the ranges' ends map to pixels");
    checkAxis(l.xTicks, l.xTickMarks, l.x);
    checkAxis(l.yTicks, l.yTickMarks, l.y);
    if (!l.legendRows.empty()) {
        check(inside(l.legend, l.plot), "the legend lies in the plot");
    }
}

void checkDraw(const PriceChart& chart, test::RecordingPlotCanvas& canvas) {
    const FontDescription callerFont{u"Caller", -7, 700};
    canvas.selectFont(&callerFont);
    chart.draw(canvas);
    check(canvas.font() == &callerFont, "drawing gives the font back");
    const ChartLayout& l = chart.chartLayout();
    const PixelRect whole{0, 0, l.width, l.height};
    const std::vector<test::PlotOp> texts = canvas.only(test::PlotOp::Kind::text);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        check(inside(texts[i].rect, whole), "a text lies inside the chart");
        for (std::size_t j = 0; j < i; ++j) {
            check(!overlap(texts[i].rect, texts[j].rect), "no text over another");
        }
    }
}

void checkReadout(const PriceChart& chart, double column, test::RecordingPlotCanvas& canvas) {
    const std::optional<ChartReadout> readout = chart.readoutAt(column);
    if (!readout) {
        return;
    }
    check(readout->values.size() == chart.curves().size(), "a value per curve");
    for (std::size_t i = 0; i < chart.curves().size(); ++i) {
        const std::optional<double> value = curveValueAt(chart.curves()[i].points, readout->price);
        check(readout->values[i].has_value() == value.has_value() &&
                  (!value || sameBits(*readout->values[i], *value)),
              "the readout's value is the curve's at its price");
    }
    static_cast<void>(chart.readoutLines(*readout));
    chart.drawCrosshair(canvas, *readout, column);
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    using namespace velmora::fuzz;
    FuzzInput input(data, size);
    const std::uint8_t flags = input.byte();
    const auto width = static_cast<std::int32_t>(input.raw<std::int16_t>());
    const auto height = static_cast<std::int32_t>(input.raw<std::int16_t>());
    const std::int32_t charWidth = input.byte();
    const std::int32_t textHeight = input.byte();
    const std::size_t curveCount = 1 + input.byte() % 4;
    struct Step {
        bool zoom;
        double a, b;
    };
    std::vector<Step> steps(input.byte() % 8);
    for (Step& step : steps) {
        step.zoom = (input.byte() & 1) != 0;
        step.a = input.raw<double>();
        step.b = input.raw<double>();
    }
    std::vector<PriceMarker> priceMarkers;
    std::vector<PointMarker> pointMarkers;
    if ((flags & 2) != 0) {
        priceMarkers.push_back(
            {input.raw<double>(), kPriceMarkerColour, LineStyle::dashed, u"Цена фьючерса"});
        for (int i = 0; i < 2; ++i) {
            const double x = input.raw<double>();
            pointMarkers.push_back({{x, input.raw<double>()}, kBreakEvenColour, u"Безубыточность"});
        }
    }
    std::vector<PriceBand> bands;
    std::vector<ValueBar> bars;
    if ((flags & 4) != 0) {
        for (int i = 0; i < 2; ++i) {
            const double low = input.raw<double>();
            bands.push_back({low, input.raw<double>(), kNowCurveColour, 40, u"Конус 95 %"});
        }
        const double x = input.raw<double>();
        const double low = input.raw<double>();
        bars.push_back({x, low, input.raw<double>(), kDateCurveColour, u"Спрос – предложение"});
    }
    const double column = input.raw<double>();
    std::vector<ChartCurve> curves(curveCount);
    const char16_t* names[] = {u"Сейчас", u"На дату", u"На истечение", u"Дельта"};
    for (std::size_t i = 0; i < curveCount; ++i) {
        curves[i].name = names[i];
    }
    for (std::size_t i = 0; !input.atEnd(); ++i) {
        const double x = input.raw<double>();
        curves[i % curveCount].points.push_back({x, input.raw<double>()});
    }

    PriceChart chart;
    chart.setIncludeZero((flags & 1) != 0);
    chart.setCurves(std::move(curves));
    chart.setPriceMarkers(std::move(priceMarkers));
    chart.setPointMarkers(std::move(pointMarkers));
    chart.setPriceBands(std::move(bands));
    chart.setValueBars(std::move(bars));
    checkWindow(chart);
    for (const Step& step : steps) {
        if (step.zoom) {
            chart.zoom(step.a, step.b);
        } else {
            chart.pan(step.a);
        }
        checkWindow(chart);
    }
    const ValueRange fitted = chart.fittedValueRange();
    check(std::isfinite(fitted.low) && std::isfinite(fitted.high) && fitted.low < fitted.high,
          "the values' range is finite and has a width");

    test::FixedMeasurer measurer(charWidth, textHeight);
    chart.layout(measurer, width, height);
    checkLayout(chart);
    test::RecordingPlotCanvas canvas(measurer);
    checkDraw(chart, canvas);
    // The bands' shades and the grid's columns: the plot's height, inside its width.
    const PixelRect& plot = chart.chartLayout().plot;
    for (const test::PlotOp& op : canvas.ops) {
        if (op.kind == test::PlotOp::Kind::fill && op.rect.top == plot.top &&
            op.rect.bottom == plot.bottom) {
            check(inside(op.rect, plot), "a band or a grid line lies in the plot");
        }
    }
    checkReadout(chart, column, canvas);
    static_cast<void>(chart.toPixelX(column) + chart.fromPixelX(column) + chart.toPixelY(column) +
                      chart.fromPixelY(column));
    return 0;
}
