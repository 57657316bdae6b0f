#pragma once

#include <vector>

#include <QImage>
#include <QPainter>
#include <QRect>

#include "platform/canvas.h"
#include "gui/widgets/qt_canvas.h"

namespace velmora::test {

// Logical pixels of `plain` that are not a block of 2 x 2 equal device pixels in `zoomed`,
// outside the rectangles `skipped` (logical pixels).
inline int differencesFromDoubled(const QImage& plain, const QImage& zoomed,
                                  const std::vector<QRect>& skipped = {}) {
    int count = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            bool skip = false;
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

// The Qt canvas of a paint, noting the cell of every text it draws: texts at zoom 2 are drawn
// from a font twice the size, not as doubled pixels.
class TextCellCanvas final : public Canvas {
public:
    explicit TextCellCanvas(QPainter& painter) : canvas_(painter) {}

    const FontDescription* selectFont(const FontDescription* font) override {
        return canvas_.selectFont(font);
    }
    TextExtent textExtent(std::u16string_view text) override { return canvas_.textExtent(text); }
    Rgb selectPen(Rgb colour) override { return canvas_.selectPen(colour); }
    void moveTo(std::int32_t x, std::int32_t y) override { canvas_.moveTo(x, y); }
    void lineTo(std::int32_t x, std::int32_t y) override { canvas_.lineTo(x, y); }
    void rectangle(const PixelRect& rect) override { canvas_.rectangle(rect); }
    void textOut(std::int32_t x, std::int32_t y, std::u16string_view text,
                 const PixelRect* clip) override {
        const TextExtent extent = canvas_.textExtent(text);
        cells.emplace_back(x, y, extent.width, extent.height);
        canvas_.textOut(x, y, text, clip);
    }

    std::vector<QRect> cells;

private:
    QtCanvas canvas_;
};

}  // namespace velmora::test
