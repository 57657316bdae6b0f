#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/plot_canvas.h"
#include "support/recording_canvas.h"

namespace velmora::test {

// One call of the desktop chart on its canvas, with the stroke selected at the time.
struct PlotOp {
    enum class Kind { fill, line, polyline, dot, text, clip };
    Kind kind;
    Stroke stroke;
    Rgb colour{};                   // of a fill, dot or text
    std::uint8_t opacity = 255;     // of a fill
    PixelRect rect{};               // a fill, a text's cell (position and measured size), a clip
    std::vector<PlotPoint> points;  // a line's two ends, a polyline, a dot's centre
    double radius = 0.0;
    std::u16string text;
    bool clipped = false;  // drawn while a clip was set
};

// Records what a chart draws, measuring texts with `measurer` (by default every character 7 pixels
// wide and every text 14 high).
class RecordingPlotCanvas : public PlotCanvas {
public:
    RecordingPlotCanvas() : measurer_(&fixed_) {}
    explicit RecordingPlotCanvas(TextMeasurer& measurer) : measurer_(&measurer) {}

    const FontDescription* selectFont(const FontDescription* font) override {
        font_ = font;
        return measurer_->selectFont(font);
    }
    TextExtent textExtent(std::u16string_view text) override { return measurer_->textExtent(text); }
    void setStroke(const Stroke& stroke) override { stroke_ = stroke; }
    void line(PlotPoint from, PlotPoint to) override {
        push({PlotOp::Kind::line, stroke_, {}, 255, {}, {from, to}, 0.0, {}, clip_.has_value()});
    }
    void polyline(std::span<const PlotPoint> points) override {
        push({PlotOp::Kind::polyline,
              stroke_,
              {},
              255,
              {},
              std::vector<PlotPoint>(points.begin(), points.end()),
              0.0,
              {},
              clip_.has_value()});
    }
    void fillRect(const PixelRect& rect, Rgb colour, std::uint8_t opacity) override {
        push({PlotOp::Kind::fill, stroke_, colour, opacity, rect, {}, 0.0, {}, clip_.has_value()});
    }
    void dot(PlotPoint centre, double radius, Rgb colour) override {
        push(
            {PlotOp::Kind::dot, stroke_, colour, 255, {}, {centre}, radius, {}, clip_.has_value()});
    }
    void text(std::int32_t x, std::int32_t y, std::u16string_view text, Rgb colour) override {
        const TextExtent extent = measurer_->textExtent(text);
        push({PlotOp::Kind::text,
              stroke_,
              colour,
              255,
              {x, y, x + extent.width, y + extent.height},
              {},
              0.0,
              std::u16string(text),
              clip_.has_value()});
    }
    void setClip(const PixelRect* clip) override {
        clip_ = clip != nullptr ? std::optional<PixelRect>(*clip) : std::nullopt;
        push({PlotOp::Kind::clip,
              stroke_,
              {},
              255,
              clip != nullptr ? *clip : PixelRect{},
              {},
              0.0,
              {},
              clip_.has_value()});
    }

    std::vector<PlotOp> only(PlotOp::Kind kind) const {
        std::vector<PlotOp> found;
        for (const PlotOp& op : ops) {
            if (op.kind == kind) {
                found.push_back(op);
            }
        }
        return found;
    }
    const FontDescription* font() const { return font_; }

    std::vector<PlotOp> ops;

private:
    void push(PlotOp op) { ops.push_back(std::move(op)); }

    FixedMeasurer fixed_{7, 14};
    TextMeasurer* measurer_;
    Stroke stroke_{};
    std::optional<PixelRect> clip_;
    const FontDescription* font_ = nullptr;
};

}  // namespace velmora::test
