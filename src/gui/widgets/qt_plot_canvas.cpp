/*
 * Draws plot lines, fills, dots and text on a borrowed QPainter, whose state is saved on
 * construction and restored on destruction. The selected stroke and font are kept in members as
 * well as in the painter, because dots, text and clip changes disturb the painter's state and must
 * put it back. Lines therefore rely on the pen and antialiasing hint left by the last stroke. An
 * active clip occupies one extra level of the painter's save stack, above the constructor's.
 */
#include "gui/widgets/qt_plot_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>

#include "settings/qt_text.h"

namespace velmora {
namespace {

// Coordinates are held within this many logical pixels: no device is larger, and the painter's
// fixed-point rasterizer keeps its precision.
constexpr double kCoordinateLimit = 1 << 22;

QColor toQColor(Rgb colour, std::uint8_t opacity = 255) {
    return QColor(colour.red, colour.green, colour.blue, opacity);
}

// NaN and infinities become 0, since clamping alone would let NaN through to the painter.
double limited(double coordinate) {
    return std::isfinite(coordinate) ? std::clamp(coordinate, -kCoordinateLimit, kCoordinateLimit)
                                     : 0.0;
}

QPointF toQPoint(PlotPoint point) {
    return QPointF(limited(point.x), limited(point.y));
}

int limitedPixel(std::int32_t pixel) {
    return static_cast<int>(std::clamp<std::int64_t>(pixel, -(1 << 22), 1 << 22));
}

}  // namespace

QFont plotFont(const FontDescription& description) {
    QFont font(toQString(description.face));
    if (description.height != 0) {
        // Widened to 64 bits before abs(), because the lowest 32-bit value has no positive
        // counterpart. Heights -12 and 12 both give 12 pixels; 0 keeps the font's default size.
        font.setPixelSize(static_cast<int>(
            std::clamp<std::int64_t>(std::abs(std::int64_t{description.height}), 1, 4096)));
    }
    font.setWeight(static_cast<QFont::Weight>(std::clamp(description.weight, 1, 1000)));
    return font;
}

QtPlotCanvas::QtPlotCanvas(QPainter& painter) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setBrush(Qt::NoBrush);
    deviceFont_ = painter_.font();
    currentFont_ = deviceFont_;
    applyStroke();
}

QtPlotCanvas::~QtPlotCanvas() {
    // Saves and restores must pair up: the clip's level goes first, then the constructor's.
    if (clipped_) {
        painter_.restore();
    }
    painter_.restore();
}

const FontDescription* QtPlotCanvas::selectFont(const FontDescription* font) {
    const FontDescription* previous = font_;
    font_ = font;
    // The font is resolved now and kept, so setClip can reapply it without reading the description
    // again.
    currentFont_ = font != nullptr ? plotFont(*font) : deviceFont_;
    painter_.setFont(currentFont_);
    return previous;
}

TextExtent QtPlotCanvas::textExtent(std::u16string_view text) {
    const QFontMetrics metrics = painter_.fontMetrics();
    return TextExtent{metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

void QtPlotCanvas::setStroke(const Stroke& stroke) {
    stroke_ = stroke;
    applyStroke();
}

// Patterns in widths of the line: dashes of 5 with gaps of 4, dots of 1 with gaps of 2.5.
void QtPlotCanvas::applyStroke() {
    // A width that is not finite falls back to 1. Dash lengths scale with the result: at width 2,
    // dashes are 10 long with gaps of 8.
    const double width = std::isfinite(stroke_.width) ? std::clamp(stroke_.width, 0.25, 64.0) : 1.0;
    pen_ = QPen(toQColor(stroke_.colour), width);
    pen_.setCosmetic(false);
    switch (stroke_.style) {
        case LineStyle::solid:
            pen_.setCapStyle(stroke_.smooth ? Qt::RoundCap : Qt::FlatCap);
            pen_.setJoinStyle(Qt::RoundJoin);
            break;
        case LineStyle::dashed:
            pen_.setCapStyle(Qt::FlatCap);
            pen_.setDashPattern({5.0, 4.0});
            break;
        case LineStyle::dotted:
            // Flat caps keep the pattern's proportions; round ones would add half a width at both
            // ends, turning a dot of 1 into 2 and its gap of 2.5 into 1.5.
            pen_.setCapStyle(Qt::FlatCap);
            pen_.setDashPattern({1.0, 2.5});
            break;
    }
    painter_.setPen(pen_);
    painter_.setRenderHint(QPainter::Antialiasing, stroke_.smooth);
}

void QtPlotCanvas::line(PlotPoint from, PlotPoint to) {
    painter_.drawLine(toQPoint(from), toQPoint(to));
}

void QtPlotCanvas::polyline(std::span<const PlotPoint> points) {
    // The member buffer keeps its capacity between calls, so repeated curves seldom allocate.
    points_.resize(points.size());
    std::transform(points.begin(), points.end(), points_.begin(), toQPoint);
    painter_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
}

void QtPlotCanvas::fillRect(const PixelRect& rect, Rgb colour, std::uint8_t opacity) {
    const int left = limitedPixel(rect.left);
    const int top = limitedPixel(rect.top);
    const int right = limitedPixel(rect.right);
    const int bottom = limitedPixel(rect.bottom);
    // Right and bottom are exclusive: left 10 and right 13 fill columns 10 to 12. Empty or
    // inverted rectangles paint nothing.
    if (right <= left || bottom <= top) {
        return;
    }
    painter_.fillRect(QRect(left, top, right - left, bottom - top), toQColor(colour, opacity));
}

void QtPlotCanvas::dot(PlotPoint centre, double radius, Rgb colour) {
    // Written as a negation so that a NaN radius is rejected too.
    if (!(radius > 0.0)) {
        return;
    }
    const double r = std::min(radius, 1024.0);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(toQColor(colour));
    painter_.drawEllipse(toQPoint(centre), r, r);
    // Later lines depend on this state, so the stroke's pen and hint return, and no brush stays
    // set.
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(pen_);
    painter_.setRenderHint(QPainter::Antialiasing, stroke_.smooth);
}

// Qt places text by its baseline: the cell's top is one ascent above it.
void QtPlotCanvas::text(std::int32_t x, std::int32_t y, std::u16string_view text, Rgb colour) {
    painter_.setPen(toQColor(colour));
    const int baseline = limitedPixel(y) + painter_.fontMetrics().ascent();
    painter_.drawText(QPoint(limitedPixel(x), baseline), toQString(text));
    painter_.setPen(pen_);
}

void QtPlotCanvas::setClip(const PixelRect* clip) {
    if (clipped_) {
        // Restoring also discards any font or stroke selected while the clip was active, so the
        // current ones are applied again from the members.
        painter_.restore();
        clipped_ = false;
        painter_.setFont(currentFont_);
        painter_.setPen(pen_);
        painter_.setRenderHint(QPainter::Antialiasing, stroke_.smooth);
    }
    if (clip == nullptr) {
        return;
    }
    painter_.save();
    clipped_ = true;
    const int left = limitedPixel(clip->left);
    const int top = limitedPixel(clip->top);
    // The old clip is already gone, so clips replace each other rather than nest, while
    // intersecting keeps any clip the painter arrived with. Inverted edges give a size of 0, not a
    // negative one.
    painter_.setClipRect(QRect(left, top, std::max(0, limitedPixel(clip->right) - left),
                               std::max(0, limitedPixel(clip->bottom) - top)),
                         Qt::IntersectClip);
}

}  // namespace velmora
