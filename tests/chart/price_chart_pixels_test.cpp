// The desktop price chart drawn by Qt at several sizes and device pixel ratios, in the system
// font: the grid lines of the ticks and the zero line in their pixels, every label inside its
// measured cell and nothing else beside the plot, and each curve's extremes in sight.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "chart/price_chart.h"
#include "gui/widgets/qt_canvas.h"
#include "gui/widgets/qt_plot_canvas.h"
#include "support/price_chart_checks.h"
#include "support/recording_plot_canvas.h"
#include "support/sample_curves.h"

namespace velmora {
namespace {

QColor toQColor(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// A drawn chart and what can be asked of its logical pixels.
class Picture {
public:
    Picture(const PriceChart& chart, QSize size, qreal ratio, const QFont& font)
        : image_(size * ratio, QImage::Format_ARGB32_Premultiplied), ratio_(ratio) {
        image_.setDevicePixelRatio(ratio);
        image_.fill(Qt::magenta);  // the chart must paint every pixel
        QPainter painter(&image_);
        painter.setFont(font);
        QtPlotCanvas canvas(painter);
        chart.draw(canvas);
    }

    // Whether every device pixel of the logical pixel is `colour`.
    bool is(int x, int y, Rgb colour) const {
        const int r = static_cast<int>(ratio_);
        for (int dy = 0; dy < r; ++dy) {
            for (int dx = 0; dx < r; ++dx) {
                if (image_.pixelColor(x * r + dx, y * r + dy) != toQColor(colour)) {
                    return false;
                }
            }
        }
        return true;
    }
    // The device pixel at the middle of a logical one.
    QColor at(int x, int y) const {
        const int r = static_cast<int>(ratio_);
        return image_.pixelColor(x * r + r / 2, y * r + r / 2);
    }
    const QImage& image() const { return image_; }

private:
    QImage image_;
    qreal ratio_;
};

int distance(const QColor& a, Rgb b) {
    return std::abs(a.red() - b.red) + std::abs(a.green() - b.green) + std::abs(a.blue() - b.blue);
}

struct Shot {
    int width;
    int height;
    qreal ratio;
};

class PriceChartPixelsTest : public ::testing::TestWithParam<Shot> {
protected:
    std::string where() const {
        const Shot& s = GetParam();
        return std::to_string(s.width) + "x" + std::to_string(s.height) + " at ratio " +
               std::to_string(static_cast<int>(s.ratio));
    }
};

TEST_P(PriceChartPixelsTest, GridZeroLineLabelsAndExtremesInTheirPixels) {
    const Shot shot = GetParam();
    const QFont font = QApplication::font();
    PriceChart chart;
    chart.setCurves(test::calendarCurves(2000));
    chart.setPriceMarkers(test::futuresPriceMarker());
    chart.setPointMarkers(test::zeroCrossings(chart.curves().back().points));
    QtTextMeasurer measurer(font);
    chart.layout(measurer, shot.width, shot.height);
    const ChartLayout& l = chart.chartLayout();

    // What a test can read of the layout and the texts as drawn in the real font.
    test::RecordingPlotCanvas recorded(measurer);
    chart.draw(recorded);
    test::expectSoundChart(chart, recorded, where());

    const Picture picture(chart, QSize(shot.width, shot.height), shot.ratio, font);
    ASSERT_EQ(picture.image().size(), QSize(shot.width, shot.height) * shot.ratio);
    const PixelRect& p = l.plot;
    const int plotWidth = p.right - p.left;
    const int plotHeight = p.bottom - p.top;

    // Grid lines of the ticks: columns and rows mostly in the grid's colour outside the legend
    // (curves and markers cross them), the columns beside them mostly not.
    const auto inLegend = [&l](int x, int y) {
        return l.legend.left <= x && x < l.legend.right && l.legend.top <= y && y < l.legend.bottom;
    };
    const int marker = static_cast<int>(std::floor(chart.toPixelX(10000.0)));
    for (const ChartTick& tick : l.xTickMarks) {
        if (std::abs(tick.pixel - marker) <= 1 || tick.pixel <= p.left ||
            tick.pixel >= p.right - 1) {
            continue;  // under the price marker, or on the frame
        }
        int grid = 0;
        int beside = 0;
        int open = 0;
        for (int y = p.top + 1; y < p.bottom - 1; ++y) {
            if (!inLegend(tick.pixel, y)) {
                ++open;
                grid += picture.is(tick.pixel, y, kChartGridColour) ? 1 : 0;
                beside += picture.is(tick.pixel + 2, y, kChartGridColour) ? 1 : 0;
            }
        }
        EXPECT_GT(grid, open * 7 / 10) << where() << " at " << tick.value;
        EXPECT_LT(beside, plotHeight / 10) << where() << " beside " << tick.value;
    }
    for (const ChartTick& tick : l.yTickMarks) {
        if (tick.value == 0.0 || tick.pixel <= p.top || tick.pixel >= p.bottom - 1) {
            continue;  // the zero line, or the frame
        }
        int grid = 0;
        int open = 0;
        for (int x = p.left + 1; x < p.right - 1; ++x) {
            if (!inLegend(x, tick.pixel)) {
                ++open;
                grid += picture.is(x, tick.pixel, kChartGridColour) ? 1 : 0;
            }
        }
        EXPECT_GT(grid, open * 6 / 10) << where() << " at " << tick.value;
    }

    // The zero line: the row where 0 falls, and neither row beside it.
    const int zeroRow = static_cast<int>(std::floor(chart.toPixelY(0.0)));
    int zero = 0;
    int above = 0;
    int below = 0;
    for (int x = p.left + 1; x < p.right - 1; ++x) {
        zero += picture.is(x, zeroRow, kChartZeroLineColour) ? 1 : 0;
        above += picture.is(x, zeroRow - 1, kChartZeroLineColour) ? 1 : 0;
        below += picture.is(x, zeroRow + 1, kChartZeroLineColour) ? 1 : 0;
    }
    EXPECT_GT(zero, plotWidth * 8 / 10) << where();
    EXPECT_EQ(above + below, 0) << where();

    // Outside the plot, its frame and its ticks, nothing but the labels is drawn, each inside the
    // cell it was measured for, and each label has ink.
    const std::vector<test::PlotOp> labels = recorded.only(test::PlotOp::Kind::text);
    const auto inLabel = [&](int x, int y) {
        return std::any_of(labels.begin(), labels.end(), [&](const test::PlotOp& op) {
            return op.rect.left - 1 <= x && x <= op.rect.right && op.rect.top <= y &&
                   y < op.rect.bottom;
        });
    };
    const int tick = l.tickLength;
    int stray = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const bool nearPlot =
                p.left - tick <= x && x < p.right && p.top <= y && y < p.bottom + tick;
            if (!nearPlot && !picture.is(x, y, kChartBackground) && !inLabel(x, y)) {
                ++stray;
            }
        }
    }
    EXPECT_EQ(stray, 0) << where() << ": pixels drawn beside the plot outside the labels";
    for (const test::PlotOp& label : labels) {
        int ink = 0;
        for (int y = label.rect.top; y < label.rect.bottom; ++y) {
            for (int x = label.rect.left; x < label.rect.right; ++x) {
                ink += picture.at(x, y).lightness() < 160 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 0) << where() << ": \"" << test::narrow(label.text) << "\" has no ink";
    }

    // Each curve's highest and lowest visible point shows in the curve's colour.
    for (const ChartCurve& curve : chart.curves()) {
        for (const PlotPoint& extreme : test::visibleExtremes(chart, curve)) {
            int best = 1000;
            const int cx = static_cast<int>(std::floor(extreme.x));
            const int cy = static_cast<int>(std::floor(extreme.y));
            for (int y = std::max(p.top, cy - 2); y <= std::min(p.bottom - 1, cy + 2); ++y) {
                for (int x = std::max(p.left, cx - 2); x <= std::min(p.right - 1, cx + 2); ++x) {
                    best = std::min(best, distance(picture.at(x, y), curve.colour));
                }
            }
            EXPECT_LT(best, 40) << where() << ": an extreme of " << test::narrow(curve.name)
                                << " is hidden";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PriceChartPixelsTest,
                         ::testing::Values(Shot{320, 200, 1.0}, Shot{320, 200, 2.0},
                                           Shot{1024, 640, 1.0}, Shot{1024, 640, 2.0},
                                           Shot{1600, 1000, 1.0}, Shot{1600, 1000, 2.0},
                                           Shot{3840, 2160, 1.0}));

// The plot canvas gives the painter back as it found it, and a clip it set ends with it.
TEST(QtPlotCanvasTest, GivesThePainterBack) {
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = QApplication::font();
    font.setPixelSize(17);
    painter.setFont(font);
    painter.setPen(QPen(Qt::green, 3));
    {
        QtPlotCanvas canvas(painter);
        const PixelRect clip{10, 10, 20, 20};
        canvas.setClip(&clip);
        canvas.setStroke({Rgb{255, 0, 0}, 4.0, LineStyle::dashed, true});
        canvas.fillRect({0, 0, 100, 100}, Rgb{0, 0, 255}, 255);
        EXPECT_TRUE(painter.hasClipping());
    }
    EXPECT_FALSE(painter.hasClipping());
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_EQ(painter.font().pixelSize(), 17);
    painter.end();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(25, 15), QColor(Qt::white)) << "the fill was clipped";
}

}  // namespace
}  // namespace velmora
