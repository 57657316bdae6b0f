#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/canvas.h"

namespace velmora {

// A point in logical pixels, between pixel centres where it falls there: (10.5, 3.5) is the
// centre of the pixel in column 10, row 3.
struct PlotPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const PlotPoint&) const = default;
};

enum class LineStyle : std::uint8_t { solid, dashed, dotted };

// How lines are drawn: colour, width in logical pixels, pattern, and whether the edges are
// smoothed (antialiased) or kept on whole pixels.
struct Stroke {
    Rgb colour{};
    double width = 1.0;
    LineStyle style = LineStyle::solid;
    bool smooth = false;
    bool operator==(const Stroke&) const = default;
};

// The drawing surface of the desktop charts, at any size and pixel density. Unlike the device's
// Canvas it draws at fractional positions, with a width, a pattern and smoothing for lines, fills
// of any colour with an opacity, round dots and coloured text. Coordinates are logical pixels;
// the surface scales them to its device pixels.
//
// It measures texts like the Canvas does (TextMeasurer); the font selected when none is, the
// surface's own, is the system font of the window it draws on.
class PlotCanvas : public TextMeasurer {
public:
    // The stroke of the lines drawn from now on; a fresh surface strokes 1-pixel solid black lines.
    virtual void setStroke(const Stroke& stroke) = 0;
    virtual void line(PlotPoint from, PlotPoint to) = 0;
    // One line through the points in order, its joins and its pattern continuous.
    virtual void polyline(std::span<const PlotPoint> points) = 0;
    // Columns left..right-1 and rows top..bottom-1 in `colour`, covering what is there by
    // `opacity` (255: wholly).
    virtual void fillRect(const PixelRect& rect, Rgb colour, std::uint8_t opacity = 255) = 0;
    // A filled round dot of `radius` around `centre`, smoothed.
    virtual void dot(PlotPoint centre, double radius, Rgb colour) = 0;
    // `text` in `colour` with the top-left corner of its cell at (x, y).
    virtual void text(std::int32_t x, std::int32_t y, std::u16string_view text, Rgb colour) = 0;
    // From now on nothing is drawn outside `clip`; null draws everywhere again.
    virtual void setClip(const PixelRect* clip) = 0;
};

}  // namespace velmora
