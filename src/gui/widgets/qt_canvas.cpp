#include "gui/widgets/qt_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QString>

#include "settings/qt_text.h"

namespace velmora {

namespace {

// No device is this large; keeping coordinates within it keeps the line stepping in 64 bits.
constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 28;

std::int64_t limited(std::int64_t coordinate) {
    return std::clamp(coordinate, -kCoordinateLimit, kCoordinateLimit);
}

QColor toQColor(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

void applyDescription(QFont& font, const FontDescription& description) {
    if (description.height != 0) {
        font.setPixelSize(static_cast<int>(
            std::min<std::int64_t>(std::abs(std::int64_t{description.height}), kCoordinateLimit)));
    }
    font.setWeight(static_cast<QFont::Weight>(std::clamp(description.weight, 1, 1000)));
    font.setStyleStrategy(QFont::NoAntialias);
}

// A bound on the runs a canvas gathers before it paints them, so that a curve that crosses itself
// over and over does not hold unbounded memory; a chart's curve stays well below it.
constexpr std::size_t kMaxPendingRuns = std::size_t{1} << 16;

// Pixels from `from` to `to`, the end excluded, that fall in `bounds`: for every step along the
// longer axis the nearest pixel of the other axis (halves round away from the start). Only the
// steps inside `bounds` are visited, so a segment reaching far off the device costs nothing; a
// segment along a row or a column is one run.
void linePixels(QPoint from, QPoint to, const QRect& bounds, PixelRuns& pixels) {
    const std::int64_t x0 = limited(from.x());
    const std::int64_t y0 = limited(from.y());
    const std::int64_t dx = limited(to.x()) - x0;
    const std::int64_t dy = limited(to.y()) - y0;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0 || bounds.isEmpty()) {
        return;
    }
    const std::int64_t major0 = alongX ? x0 : y0;
    const std::int64_t minor0 = alongX ? y0 : x0;
    const std::int64_t majorSign = (alongX ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t minorSign = (alongX ? dy : dx) >= 0 ? 1 : -1;
    const std::int64_t minorLength = std::abs(alongX ? dy : dx);
    const std::int64_t majorLow = alongX ? bounds.left() : bounds.top();
    const std::int64_t majorHigh = alongX ? bounds.right() : bounds.bottom();
    const std::int64_t minorLow = alongX ? bounds.top() : bounds.left();
    const std::int64_t minorHigh = alongX ? bounds.bottom() : bounds.right();

    const std::int64_t first =
        std::max<std::int64_t>(0, majorSign > 0 ? majorLow - major0 : major0 - majorHigh);
    const std::int64_t last =
        std::min<std::int64_t>(steps - 1, majorSign > 0 ? majorHigh - major0 : major0 - majorLow);
    const auto pixel = [alongX](std::int64_t major, std::int64_t minor) {
        const auto a = static_cast<int>(major);
        const auto b = static_cast<int>(minor);
        return alongX ? QPoint(a, b) : QPoint(b, a);
    };
    if (first > last) {
        return;
    }
    if (minorLength == 0) {
        if (minor0 >= minorLow && minor0 <= minorHigh) {
            const std::int64_t start = major0 + majorSign * first;
            const std::int64_t end = major0 + majorSign * last;
            pixels.add(
                QRect(pixel(std::min(start, end), minor0), pixel(std::max(start, end), minor0)));
        }
        return;
    }
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t major = major0 + majorSign * i;
        const std::int64_t minor =
            minor0 + minorSign * ((2 * i * minorLength + steps) / (2 * steps));
        if (minor < minorLow || minor > minorHigh) {
            continue;
        }
        pixels.add(QRect(pixel(major, minor), QSize(1, 1)));
    }
}

// The part of the segment from `a` to `b` inside `area` (Liang and Barsky); false when none is.
// `cutStart` and `cutEnd` tell whether an end was cut off.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& area, bool& cutStart, bool& cutEnd) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - area.left(), area.right() - a.x(), a.y() - area.top(),
                         area.bottom() - a.y()};
    double enter = 0.0;
    double leave = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    if (enter > leave) {
        return false;
    }
    cutStart = enter > 0.0;
    cutEnd = leave < 1.0;
    const QPointF from = a;
    a = from + QPointF(dx * enter, dy * enter);
    b = from + QPointF(dx * leave, dy * leave);
    return true;
}

// The centre of a logical pixel, where a smooth line passes through it: exact for every 32-bit
// coordinate, so that a line reaching far off the device keeps its slope.
QPointF pixelCentre(QPoint pixel) {
    return QPointF(static_cast<double>(pixel.x()) + 0.5, static_cast<double>(pixel.y()) + 0.5);
}

}  // namespace

// A run joins the last one when both lie in the same column, or the same row, and touch or overlap.
void PixelRuns::add(const QRect& run) {
    if (!runs_.empty()) {
        QRect& last = runs_.back();
        const bool sameColumn = last.width() == 1 && run.width() == 1 && last.left() == run.left();
        const bool sameRow = last.height() == 1 && run.height() == 1 && last.top() == run.top();
        if (sameColumn && run.top() <= last.bottom() + 1 && run.bottom() >= last.top() - 1) {
            last.setTop(std::min(last.top(), run.top()));
            last.setBottom(std::max(last.bottom(), run.bottom()));
            return;
        }
        if (sameRow && run.left() <= last.right() + 1 && run.right() >= last.left() - 1) {
            last.setLeft(std::min(last.left(), run.left()));
            last.setRight(std::max(last.right(), run.right()));
            return;
        }
    }
    runs_.push_back(run);
}

std::int32_t screenLogicalDpi() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return kNoScreenDpi;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return kNoScreenDpi;
    }
    return static_cast<std::int32_t>(std::clamp(screen->logicalDotsPerInchY(), 1.0, 10000.0));
}

QFont resolveFont(const FontDescription& description) {
    QFont font(toQString(description.face));
    font.setStyleHint(QFont::TypeWriter);
    applyDescription(font, description);
    if (QFontInfo(font).fixedPitch()) {
        return font;
    }
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    applyDescription(fixed, description);
    return fixed;
}

QtTextMeasurer::QtTextMeasurer(QFont deviceFont)
    : deviceFont_(std::move(deviceFont)), current_(deviceFont_) {}

const FontDescription* QtTextMeasurer::selectFont(const FontDescription* font) {
    const FontDescription* previous = font_;
    font_ = font;
    current_ = font != nullptr ? resolveFont(*font) : deviceFont_;
    return previous;
}

TextExtent QtTextMeasurer::textExtent(std::u16string_view text) {
    const QFontMetrics metrics(current_);
    return TextExtent{metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setBrush(Qt::white);
    applyPen();
    deviceFont_ = painter_.font();
    bounds_ = visibleBounds();
    const QPaintDevice* device = painter_.device();
    smooth_ = device != nullptr && device->devicePixelRatio() > 1.0;
}

QtCanvas::~QtCanvas() {
    paintLines();
    painter_.restore();
}

const FontDescription* QtCanvas::selectFont(const FontDescription* font) {
    const FontDescription* previous = font_;
    font_ = font;
    painter_.setFont(font != nullptr ? resolveFont(*font) : deviceFont_);
    return previous;
}

TextExtent QtCanvas::textExtent(std::u16string_view text) {
    const QFontMetrics metrics = painter_.fontMetrics();
    return TextExtent{metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

Rgb QtCanvas::selectPen(Rgb colour) {
    paintLines();
    const Rgb previous = pen_;
    pen_ = colour;
    applyPen();
    return previous;
}

void QtCanvas::applyPen() {
    QPen pen(toQColor(pen_));
    pen.setWidth(1);
    pen.setCosmetic(true);
    painter_.setPen(pen);
}

void QtCanvas::moveTo(std::int32_t x, std::int32_t y) {
    endPolyline();
    position_ = QPoint(x, y);
}

// Qt paints both ends of a line; the device paints the start only, so the pixels are stepped here.
void QtCanvas::lineTo(std::int32_t x, std::int32_t y) {
    const QPoint to(x, y);
    if (to == position_) {
        return;  // paints nothing; most steps of a dense curve stay on their pixel
    }
    if (smooth_) {
        if (polyline_.empty()) {
            polyline_.push_back(position_);
        }
        slanted_ = slanted_ || (to.x() != position_.x() && to.y() != position_.y());
        polyline_.push_back(to);
        position_ = to;
        if (polyline_.size() >= kMaxPendingRuns) {
            endPolyline();  // a very long one goes on from its last point
        }
        return;
    }
    linePixels(position_, to, bounds_, lines_);
    position_ = to;
    if (lines_.size() >= kMaxPendingRuns) {
        paintLines();
    }
}

// The polyline held since the last moveTo: smooth when a segment is slanted, else its pixels
// join the runs.
void QtCanvas::endPolyline() {
    if (polyline_.size() >= 2) {
        if (slanted_) {
            drawSmoothPolyline();
        } else {
            for (std::size_t i = 1; i < polyline_.size(); ++i) {
                linePixels(polyline_[i - 1], polyline_[i], bounds_, lines_);
            }
        }
    }
    polyline_.clear();
    slanted_ = false;
    if (lines_.size() >= kMaxPendingRuns) {
        paintRuns();
    }
}

// Through the pixel centres at device resolution, with a pen one logical pixel wide, flat at the
// ends and round at the joins, without antialiasing like every other line. Only the parts within
// a pixel or two of the device are handed to Qt, whose rasteriser works in a narrower range than
// the coordinates of a line may reach.
void QtCanvas::drawSmoothPolyline() {
    const QRectF area = QRectF(bounds_).adjusted(-2.0, -2.0, 2.0, 2.0);
    QPen pen(toQColor(pen_));
    pen.setWidthF(1.0);
    pen.setCosmetic(false);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
    std::vector<QPointF> piece;
    const auto drawPiece = [this, &piece] {
        if (piece.size() >= 2) {
            painter_.drawPolyline(piece.data(), static_cast<int>(piece.size()));
        }
        piece.clear();
    };
    for (std::size_t i = 1; i < polyline_.size(); ++i) {
        QPointF from = pixelCentre(polyline_[i - 1]);
        QPointF to = pixelCentre(polyline_[i]);
        bool cutStart = false;
        bool cutEnd = false;
        if (!clipSegment(from, to, area, cutStart, cutEnd)) {
            drawPiece();
            continue;
        }
        if (cutStart) {
            drawPiece();
        }
        if (piece.empty()) {
            piece.push_back(from);
        }
        piece.push_back(to);
        if (cutEnd) {
            drawPiece();
        }
    }
    drawPiece();
    applyPen();
}

void QtCanvas::paintLines() {
    endPolyline();
    paintRuns();
}

// The gathered pixels, filled as whole logical pixels in the pen's colour with one call.
void QtCanvas::paintRuns() {
    if (lines_.empty()) {
        return;
    }
    const QBrush brush = painter_.brush();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(toQColor(pen_));
    painter_.drawRects(lines_.data(), static_cast<int>(lines_.size()));
    painter_.setBrush(brush);
    applyPen();
    lines_.clear();
}

// The device area in the painter's coordinates, one pixel wider on every side. The painter's
// transform ends in device pixels, but a widget gives its size in logical pixels (an image in
// device pixels): times the device pixel ratio, the area covers the device in both cases.
QRect QtCanvas::visibleBounds() const {
    const QPaintDevice* device = painter_.device();
    bool invertible = false;
    const QTransform toPainter = painter_.combinedTransform().inverted(&invertible);
    if (device == nullptr || !invertible) {
        return QRect();
    }
    const int ratio =
        static_cast<int>(std::ceil(std::clamp(device->devicePixelRatio(), 1.0, 64.0)));
    const QRect area(0, 0, device->width() * ratio, device->height() * ratio);
    return toPainter.mapRect(area).adjusted(-1, -1, 1, 1);
}

void QtCanvas::rectangle(const PixelRect& rect) {
    paintLines();
    const auto left = static_cast<int>(limited(std::min(rect.left, rect.right)));
    const auto right = static_cast<int>(limited(std::max(rect.left, rect.right)));
    const auto top = static_cast<int>(limited(std::min(rect.top, rect.bottom)));
    const auto bottom = static_cast<int>(limited(std::max(rect.top, rect.bottom)));
    const int width = right - left;
    const int height = bottom - top;
    if (width == 0 || height == 0) {
        return;
    }
    if (width > 2 && height > 2) {
        painter_.fillRect(QRect(left + 1, top + 1, width - 2, height - 2), painter_.brush());
    }
    const QColor outline = toQColor(pen_);
    painter_.fillRect(QRect(left, top, width, 1), outline);
    painter_.fillRect(QRect(left, bottom - 1, width, 1), outline);
    painter_.fillRect(QRect(left, top, 1, height), outline);
    painter_.fillRect(QRect(right - 1, top, 1, height), outline);
}

// Qt places text by its baseline: the cell's top is one ascent above it.
void QtCanvas::textOut(std::int32_t x, std::int32_t y, std::u16string_view text,
                       const PixelRect* clip) {
    paintLines();
    if (clip != nullptr && (clip->right <= clip->left || clip->bottom <= clip->top)) {
        return;
    }
    painter_.save();
    if (clip != nullptr) {
        const QRect area(QPoint(clip->left, clip->top), QPoint(clip->right - 1, clip->bottom - 1));
        painter_.setClipRect(area, Qt::IntersectClip);
    }
    painter_.setPen(QColor(Qt::black));
    const std::int64_t baseline = std::int64_t{y} + painter_.fontMetrics().ascent();
    painter_.drawText(QPoint(x, static_cast<int>(limited(baseline))), toQString(text));
    painter_.restore();
}

}  // namespace velmora
