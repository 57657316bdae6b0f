#pragma once

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>

#include "gui/widgets/qt_canvas.h"
#include "platform/canvas.h"

namespace velmora::test {

using Polyline = std::vector<QPoint>;

// The distance from `p` to the segment from `a` to `b`.
inline double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double length = QPointF::dotProduct(d, d);
    const double t =
        length == 0.0 ? 0.0 : std::clamp(QPointF::dotProduct(p - a, d) / length, 0.0, 1.0);
    const QPointF nearest = a + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// The distance from `p`, in logical pixels, to the nearest of the polylines drawn through the
// centres of their points' pixels.
inline double distanceToPolylines(QPointF p, const std::vector<Polyline>& polylines) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const Polyline& line : polylines) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            nearest =
                std::min(nearest, distanceToSegment(p, QPointF(line[i - 1]) + QPointF(0.5, 0.5),
                                                    QPointF(line[i]) + QPointF(0.5, 0.5)));
        }
    }
    return nearest;
}

// Logical pixels of `plain` that are not a block of 2 x 2 equal device pixels in `zoomed`,
// outside the rectangles `skipped` (logical pixels) and farther than 1.5 logical pixels from the
// polylines `smooth`, which are drawn at device resolution.
inline int differencesFromDoubled(const QImage& plain, const QImage& zoomed,
                                  const std::vector<QRect>& skipped = {},
                                  const std::vector<Polyline>& smooth = {}) {
    int count = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            bool skip =
                !smooth.empty() && distanceToPolylines(QPointF(x + 0.5, y + 0.5), smooth) <= 1.5;
            for (const QRect& rect : skipped) {
                skip = skip || rect.contains(x, y);
            }
            const QRgb expected = plain.pixel(x, y);
            const bool same = zoomed.pixel(2 * x, 2 * y) == expected &&
                              zoomed.pixel(2 * x + 1, 2 * y) == expected &&
                              zoomed.pixel(2 * x, 2 * y + 1) == expected &&
                              zoomed.pixel(2 * x + 1, 2 * y + 1) == expected;
            count += same || skip ? 0 : 1;
        }
    }
    return count;
}

// Logical pixels whose block of ratio x ratio device pixels in `zoomed` is not all one colour:
// a line drawn at device resolution crosses them, a line of enlarged pixels never does.
inline int mixedBlocks(const QImage& zoomed, int ratio) {
    int count = 0;
    for (int y = 0; y + ratio <= zoomed.height(); y += ratio) {
        for (int x = 0; x + ratio <= zoomed.width(); x += ratio) {
            bool mixed = false;
            for (int dy = 0; dy < ratio && !mixed; ++dy) {
                for (int dx = 0; dx < ratio && !mixed; ++dx) {
                    mixed = zoomed.pixel(x + dx, y + dy) != zoomed.pixel(x, y);
                }
            }
            count += mixed ? 1 : 0;
        }
    }
    return count;
}

// The Qt canvas of a paint, noting the cell of every text it draws and the points of every
// polyline with a slanted segment: at zoom 2 texts are drawn from a font twice the size and such
// polylines at device resolution, not as doubled pixels.
class TextCellCanvas final : public Canvas {
public:
    explicit TextCellCanvas(QPainter& painter) : canvas_(painter) {}

    const FontDescription* selectFont(const FontDescription* font) override {
        return canvas_.selectFont(font);
    }
    TextExtent textExtent(std::u16string_view text) override { return canvas_.textExtent(text); }
    Rgb selectPen(Rgb colour) override { return canvas_.selectPen(colour); }
    void moveTo(std::int32_t x, std::int32_t y) override {
        at_ = QPoint(x, y);
        drawing_ = nullptr;
        canvas_.moveTo(x, y);
    }
    void lineTo(std::int32_t x, std::int32_t y) override {
        const QPoint to(x, y);
        if (to != at_) {
            if (drawing_ == nullptr) {
                polylines.push_back({at_});
                slanted_.push_back(false);
                drawing_ = &polylines.back();
            }
            slanted_.back() = slanted_.back() || (to.x() != at_.x() && to.y() != at_.y());
            drawing_->push_back(to);
            at_ = to;
        }
        canvas_.lineTo(x, y);
    }
    void rectangle(const PixelRect& rect) override { canvas_.rectangle(rect); }
    void textOut(std::int32_t x, std::int32_t y, std::u16string_view text,
                 const PixelRect* clip) override {
        const TextExtent extent = canvas_.textExtent(text);
        cells.emplace_back(x, y, extent.width, extent.height);
        canvas_.textOut(x, y, text, clip);
    }

    // The polylines with a slanted segment among those drawn.
    std::vector<Polyline> slantedPolylines() const {
        std::vector<Polyline> slanted;
        for (std::size_t i = 0; i < polylines.size(); ++i) {
            if (slanted_[i]) {
                slanted.push_back(polylines[i]);
            }
        }
        return slanted;
    }

    std::vector<QRect> cells;
    std::deque<Polyline> polylines;  // every polyline drawn, from a moveTo on

private:
    QtCanvas canvas_;
    QPoint at_;
    Polyline* drawing_ = nullptr;
    std::deque<bool> slanted_;
};

}  // namespace velmora::test
