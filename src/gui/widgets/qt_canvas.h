#pragma once

#include <cstdint>
#include <vector>

#include <QFont>
#include <QPoint>
#include <QRect>

#include "platform/canvas.h"

class QPainter;

namespace velmora {

// The primary screen's logical vertical resolution; kNoScreenDpi without a GUI application or
// screen.
std::int32_t screenLogicalDpi();

// The font a description stands for, drawn without antialiasing like the device's text; a monospace
// font of the same height where the face is not installed.
QFont resolveFont(const FontDescription& description);

// Measures texts outside a paint, such as a window's layout before it is shown.
class QtTextMeasurer final : public TextMeasurer {
public:
    // `deviceFont` is the font selected while no description is.
    explicit QtTextMeasurer(QFont deviceFont = QFont());

    const FontDescription* selectFont(const FontDescription* font) override;
    TextExtent textExtent(std::u16string_view text) override;

private:
    QFont deviceFont_;
    QFont current_;
    const FontDescription* font_ = nullptr;
};

// The pixels of the lines drawn since the last paint, as runs of adjacent pixels in one row or one
// column: a dense curve touches the same few pixels over and over.
class PixelRuns {
public:
    // Adds the pixels of `run`, a rectangle one pixel wide or one pixel high.
    void add(const QRect& run);
    void clear() { runs_.clear(); }
    bool empty() const { return runs_.empty(); }
    std::size_t size() const { return runs_.size(); }
    const QRect* data() const { return runs_.data(); }

private:
    std::vector<QRect> runs_;
};

// The device's drawing rules on a QPainter. The canvas saves the painter's state, starts from the
// state of a fresh paint (black pen, white brush, black text without background, no antialiasing)
// and gives the painter back as it found it when destroyed. The painter's transform must not change
// while the canvas lives: the visible area is found once.
//
// Lines are gathered pixel by pixel and painted together, as whole logical pixels, before anything
// else is drawn or the pen changes: a polyline is one paint call at any device pixel ratio.
//
// On a device of more than one device pixel per logical pixel (a zoomed window, a screen scaled
// by the system) a polyline with a slanted segment, such as a payoff curve, is drawn at the
// device's own resolution instead: through the centres of its points' logical pixels, with a pen
// one logical pixel wide, so that it is smooth rather than a staircase of enlarged pixels.
// Polylines of rows and columns only (a frame, an axis, a tick) stay whole logical pixels. At one
// device pixel per logical pixel every line is drawn pixel by pixel as above.
class QtCanvas final : public Canvas {
public:
    explicit QtCanvas(QPainter& painter);
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;
    ~QtCanvas() override;

    const FontDescription* selectFont(const FontDescription* font) override;
    TextExtent textExtent(std::u16string_view text) override;
    Rgb selectPen(Rgb colour) override;
    void moveTo(std::int32_t x, std::int32_t y) override;
    void lineTo(std::int32_t x, std::int32_t y) override;
    void rectangle(const PixelRect& rect) override;
    void textOut(std::int32_t x, std::int32_t y, std::u16string_view text,
                 const PixelRect* clip) override;

private:
    void applyPen();
    QRect visibleBounds() const;
    void paintLines();
    void paintRuns();
    void endPolyline();
    void drawSmoothPolyline();

    QPainter& painter_;
    QFont deviceFont_;
    const FontDescription* font_ = nullptr;
    Rgb pen_{};
    QPoint position_;
    QRect bounds_;     // the device area in the painter's coordinates, one pixel wider each side
    PixelRuns lines_;  // what the lines since the last paint cover, in the current pen
    // Above one device pixel per logical pixel: the points of the polyline since the last moveTo,
    // held until it ends, and whether one of its segments is slanted.
    bool smooth_ = false;
    std::vector<QPoint> polyline_;
    bool slanted_ = false;
};

}  // namespace velmora
