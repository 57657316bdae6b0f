#pragma once

#include <span>
#include <vector>

#include <QFont>
#include <QPen>
#include <QPointF>

#include "platform/plot_canvas.h"

class QPainter;

namespace velmora {

// The desktop charts' drawing surface on a QPainter, in the painter's logical pixels at any device
// pixel ratio: lines of any width and pattern, smoothed where asked, fills with an opacity, dots
// and text in the painter's font (the window's system font) with smoothed glyphs. The canvas saves
// the painter's state and gives it back as it found it when destroyed.
class QtPlotCanvas final : public PlotCanvas {
public:
    explicit QtPlotCanvas(QPainter& painter);
    QtPlotCanvas(const QtPlotCanvas&) = delete;
    QtPlotCanvas& operator=(const QtPlotCanvas&) = delete;
    ~QtPlotCanvas() override;

    const FontDescription* selectFont(const FontDescription* font) override;
    TextExtent textExtent(std::u16string_view text) override;
    void setStroke(const Stroke& stroke) override;
    void line(PlotPoint from, PlotPoint to) override;
    void polyline(std::span<const PlotPoint> points) override;
    void fillRect(const PixelRect& rect, Rgb colour, std::uint8_t opacity) override;
    void dot(PlotPoint centre, double radius, Rgb colour) override;
    void text(std::int32_t x, std::int32_t y, std::u16string_view text, Rgb colour) override;
    void setClip(const PixelRect* clip) override;

private:
    void applyStroke();

    QPainter& painter_;
    QFont deviceFont_;
    QFont currentFont_;
    const FontDescription* font_ = nullptr;
    Stroke stroke_;
    QPen pen_;
    bool clipped_ = false;
    std::vector<QPointF> points_;  // kept between polylines, so that a repaint allocates nothing
};

// The font a description stands for on the desktop: its face, pixel height and weight, with
// smoothed glyphs.
QFont plotFont(const FontDescription& description);

}  // namespace velmora
