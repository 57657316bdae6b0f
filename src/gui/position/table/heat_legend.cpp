/*
 * Draws the colour bar that explains the profit table, with round values marked below it. setRange
 * stores the range and the scale and asks for a repaint; paintEvent then colours the bar through
 * valueAt and places the labels through marks. The geometry comes from the font and the widget's
 * width each time it is asked for, so painting, marks and size hints agree. The coloured row of
 * pixels is kept between paints and rebuilt when the range, the bar's width or the scale's limit
 * changes.
 */
#include "gui/position/table/heat_legend.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <QFontMetrics>
#include <QPainter>

#include "chart/axis_ticks.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

constexpr QColor kBarFrame{150, 150, 150};

}  // namespace

HeatLegend::HeatLegend(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QCoreApplication::translate("PositionWindow", "Шкала прибыли"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A NaN, an infinity or a range without zero hides the legend and stores 0 for both ends. A range
// of 0 to 0 is accepted and shown with a single mark.
void HeatLegend::setRange(double low, double high, HeatScale scale) {
    shown_ = std::isfinite(low) && std::isfinite(high) && low <= 0.0 && 0.0 <= high;
    low_ = shown_ ? low : 0.0;
    high_ = shown_ ? high : 0.0;
    scale_ = scale;
    update();
}

// The stored range stays; the flag alone makes marks() come back empty and paintEvent draw
// nothing.
void HeatLegend::clear() {
    shown_ = false;
    update();
}

// Half of a seven-character label plus 2 pixels, so that a label of that width centred on the
// bar's first column still fits inside the widget.
int HeatLegend::barLeft() const {
    return fontMetrics().horizontalAdvance(QStringLiteral("-000000")) / 2 + 2;
}

// The same margin as on the left, but at least one column: valueAt divides by the bar's width,
// which must not be zero in a very narrow widget.
int HeatLegend::barRight() const {
    return std::max(barLeft() + 1, width() - barLeft());
}

int HeatLegend::barTop() const {
    return 2;
}

int HeatLegend::barBottom() const {
    return barTop() + std::max(10, fontMetrics().height() * 4 / 5);
}

// The column's centre is taken, hence the 0.5. On 100 columns from -50 to 150 the first gives -50
// + 200 * 0.005 = -49 and the last 149. Columns outside the bar are held to its ends.
double HeatLegend::valueAt(int x) const {
    const int left = barLeft();
    const double t = (x - left + 0.5) / (barRight() - left);
    return low_ + (high_ - low_) * std::clamp(t, 0.0, 1.0);
}

std::vector<HeatLegend::Mark> HeatLegend::marks() const {
    std::vector<Mark> found;
    if (!shown_) {
        return found;
    }
    const int left = barLeft();
    const int span = barRight() - left;
    // The inverse of valueAt. On 100 columns from -50 to 150 zero falls at 0.25, column left + 25;
    // the highest value would land on left + 100, one past the bar, and is held to left + 99.
    const auto place = [&](double value) {
        const double t = high_ > low_ ? (value - low_) / (high_ - low_) : 0.5;
        return std::min(left + span - 1, left + static_cast<int>(std::floor(t * span)));
    };
    // Both ends are zero here, as setRange lets no other empty range through, and the only mark
    // stands in the middle.
    if (!(high_ > low_)) {
        found.push_back({0.0, place(0.0), QStringLiteral("0")});
        return found;
    }
    const QFontMetrics metrics = fontMetrics();
    const int gap = metrics.horizontalAdvance(QLatin1Char('0')) * 2;
    // The most marks whose labels keep apart, from as many as a label of six digits allows.
    for (int most = std::max(2, span / metrics.horizontalAdvance(QStringLiteral("000000")));
         most >= 2; --most) {
        const std::optional<AxisTicks> ticks = niceTicks(low_, high_, most);
        if (!ticks) {
            continue;
        }
        found.clear();
        int lastRight = std::numeric_limits<int>::min();
        bool apart = true;
        for (std::int32_t i = 0; i < ticks->count && apart; ++i) {
            Mark mark{ticks->value(i), 0, toQString(tickLabel(*ticks, i))};
            mark.x = place(mark.value);
            const int half = metrics.horizontalAdvance(mark.label) / 2;
            // With a gap of 12, a label ending at 55 lets the next begin at 67 or later; one
            // centred on 80 with a half width of 15 begins at 65, so this count of marks is given
            // up. The first label has no neighbour and passes.
            apart =
                mark.x - half >= lastRight + gap || lastRight == std::numeric_limits<int>::min();
            lastRight = mark.x + half;
            found.push_back(std::move(mark));
        }
        if (apart) {
            return found;
        }
    }
    // Not even two labels fit. The last try may have left some marks behind, and they are dropped
    // so that no overlapping labels are drawn.
    found.clear();
    return found;
}

QSize HeatLegend::sizeHint() const {
    return {420, minimumSizeHint().height()};
}

// The 8 pixels below the bar hold the marks, at most 7 long; paintEvent puts the labels at the
// same offset, so the two numbers go together.
QSize HeatLegend::minimumSizeHint() const {
    return {160, barBottom() + 8 + fontMetrics().height() + 2};
}

void HeatLegend::paintEvent(QPaintEvent*) {
    if (!shown_) {
        return;
    }
    QPainter painter(this);
    const int left = barLeft();
    const int right = barRight();
    const int top = barTop();
    const int bottom = barBottom();
    // The bar is drawn once for its range and width, a pixel column a colour.
    if (bar_.isNull() || bar_.width() != right - left || barLow_ != low_ || barHigh_ != high_ ||
        barScale_ != scale_.limit) {
        bar_ = QImage(right - left, 1, QImage::Format_RGB32);
        for (int x = left; x < right; ++x) {
            const Rgb colour = heatColour(scale_, valueAt(x));
            bar_.setPixel(x - left, 0, qRgb(colour.red, colour.green, colour.blue));
        }
        barLow_ = low_;
        barHigh_ = high_;
        barScale_ = scale_.limit;
    }
    // The image is one pixel high and is stretched over the bar's height.
    painter.drawImage(QRect(left, top, right - left, bottom - top), bar_);
    painter.setPen(kBarFrame);
    // drawRect covers one pixel more than the width and height it is given, so this frame runs
    // just outside the bar and hides none of its columns.
    painter.drawRect(left - 1, top - 1, right - left + 1, bottom - top + 1);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics = fontMetrics();
    for (const Mark& mark : marks()) {
        const int length = mark.value == 0.0 ? 7 : 4;
        painter.drawLine(mark.x, bottom, mark.x, bottom + length - 1);
        const int labelWidth = metrics.horizontalAdvance(mark.label);
        painter.drawText(QRect(mark.x - labelWidth / 2, bottom + 8, labelWidth, metrics.height()),
                         Qt::AlignCenter, mark.label);
    }
}

}  // namespace velmora
