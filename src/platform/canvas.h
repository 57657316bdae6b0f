#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The logical resolution assumed where there is no screen to ask.
inline constexpr std::int32_t kNoScreenDpi = 96;

// A colour by its red, green and blue intensities.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A pixel rectangle with the device's convention: columns left..right-1, rows top..bottom-1.
struct PixelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

// What a font should be, without the font itself: the drawing side turns it into a real font when
// it first draws with it. `height` below 0 is the character height in pixels (the cell height less
// the internal leading), as the device's font descriptions count it.
struct FontDescription {
    std::u16string face;
    std::int32_t height = 0;
    std::int32_t weight = 400;
    bool operator==(const FontDescription&) const = default;
};

struct TextExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Measures texts in the font it has selected, like a window's device context.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Selects `font` (null: the device's own font) and returns the font selected before. The
    // pointed-to description must outlive its selection.
    virtual const FontDescription* selectFont(const FontDescription* font) = 0;
    // Width and height in pixels of `text` in the selected font.
    virtual TextExtent textExtent(std::u16string_view text) = 0;
};

// A drawing surface with the rules of the device the charts were drawn for:
// - pens are solid and 1 pixel wide; a fresh canvas has a black pen, a white brush and black text
//   drawn without a background;
// - a line paints its start pixel and not its end pixel, and moves the current position to its end;
// - a rectangle's outline runs along its left and top edges and one pixel inside its right and
// bottom
//   edges (rectangle(l, t, r, b) outlines columns l..r-1 and rows t..b-1), its inside is filled
//   with the brush;
// - text is placed by the top-left corner of its cell and can be clipped to a rectangle.
class Canvas : public TextMeasurer {
public:
    // Selects a pen of the colour; returns the colour of the pen selected before.
    virtual Rgb selectPen(Rgb colour) = 0;
    virtual void moveTo(std::int32_t x, std::int32_t y) = 0;
    virtual void lineTo(std::int32_t x, std::int32_t y) = 0;
    virtual void rectangle(const PixelRect& rect) = 0;
    // Draws `text` with its top-left corner at (x, y), cut to `clip` when it is given.
    virtual void textOut(std::int32_t x, std::int32_t y, std::u16string_view text,
                         const PixelRect* clip) = 0;
};

}  // namespace velmora
