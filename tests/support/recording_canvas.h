#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace velmora::test {

inline constexpr Rgb kBlack{0, 0, 0};

// Every character is `charWidth` pixels wide and every text `height` high, whatever the font.
class FixedMeasurer : public TextMeasurer {
public:
    FixedMeasurer(std::int32_t charWidth, std::int32_t height)
        : charWidth_(charWidth), height_(height) {}

    const FontDescription* selectFont(const FontDescription* font) override {
        const FontDescription* previous = font_;
        font_ = font;
        return previous;
    }
    TextExtent textExtent(std::u16string_view text) override {
        measuredIn.push_back(font_);
        return TextExtent{charWidth_ * static_cast<std::int32_t>(text.size()), height_};
    }

    const FontDescription* font() const { return font_; }
    std::vector<const FontDescription*> measuredIn;  // the font selected at each measurement

private:
    std::int32_t charWidth_;
    std::int32_t height_;
    const FontDescription* font_ = nullptr;
};

// One drawing call as the chart made it, with the pen or font that was selected.
enum class Call { text, rect, line };

struct Op {
    Call call;
    Rgb pen;
    const FontDescription* font;
    std::int32_t x0, y0, x1, y1;  // line ends, rectangle corners, text position in x0, y0
    std::u16string text;
    std::optional<PixelRect> clip;
};

class RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(std::int32_t charWidth = 6, std::int32_t height = 13)
        : measurer_(charWidth, height) {}

    const FontDescription* selectFont(const FontDescription* font) override {
        return measurer_.selectFont(font);
    }
    TextExtent textExtent(std::u16string_view text) override { return measurer_.textExtent(text); }
    Rgb selectPen(Rgb colour) override {
        const Rgb previous = pen_;
        pen_ = colour;
        return previous;
    }
    void moveTo(std::int32_t x, std::int32_t y) override {
        x_ = x;
        y_ = y;
    }
    void lineTo(std::int32_t x, std::int32_t y) override {
        ops.push_back({Call::line, pen_, font(), x_, y_, x, y, {}, {}});
        moveTo(x, y);
    }
    void rectangle(const PixelRect& r) override {
        ops.push_back({Call::rect, pen_, font(), r.left, r.top, r.right, r.bottom, {}, {}});
    }
    void textOut(std::int32_t x, std::int32_t y, std::u16string_view text,
                 const PixelRect* clip) override {
        std::optional<PixelRect> cut;
        if (clip != nullptr)
            cut = *clip;
        ops.push_back({Call::text, pen_, font(), x, y, 0, 0, std::u16string(text), cut});
    }

    Rgb pen() const { return pen_; }
    const FontDescription* font() const { return measurer_.font(); }

    std::vector<Op> only(Call kind, std::optional<Rgb> pen = std::nullopt) const {
        std::vector<Op> found;
        for (const Op& op : ops) {
            if (op.call == kind && (!pen || op.pen == *pen))
                found.push_back(op);
        }
        return found;
    }

    std::vector<Op> ops;

private:
    FixedMeasurer measurer_;
    Rgb pen_ = kBlack;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

// The two corners of a rectangle, or the two ends of a line, as one rectangle.
inline PixelRect ends(const Op& op) {
    return PixelRect{op.x0, op.y0, op.x1, op.y1};
}

}  // namespace velmora::test
