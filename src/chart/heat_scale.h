#pragma once

#include <span>

#include "platform/canvas.h"

namespace velmora {

// The colours of a table of profits shown as a heat map: light grey at zero, green for a profit
// and red for a loss, deeper the larger the amount, up to the deepest colour at the scale's limit.
// Each side runs through three colours whose every channel falls as the amount grows, so the
// colour only darkens: a larger amount never looks smaller.
inline constexpr Rgb kHeatNeutral{247, 247, 247};
inline constexpr Rgb kHeatProfitMiddle{120, 198, 121};
inline constexpr Rgb kHeatProfitDeepest{0, 104, 55};
inline constexpr Rgb kHeatLossMiddle{239, 133, 108};
inline constexpr Rgb kHeatLossDeepest{165, 0, 38};
// A cell without a number (a price outside the range the position can be valued over).
inline constexpr Rgb kHeatMissing{214, 214, 214};

inline constexpr Rgb kBlackText{0, 0, 0};
inline constexpr Rgb kWhiteText{255, 255, 255};

// The smallest contrast between a text and its ground that reads well (WCAG 2, level AA for
// ordinary text).
inline constexpr double kReadableContrast = 4.5;

// One scale for the whole table, the same for profits and losses, so that the same amount has
// the same depth of colour on either side.
struct HeatScale {
    double limit = 0.0;  // the amount of the deepest colour
};

// The scale of a table: its limit is the largest size among the values that are numbers.
HeatScale heatScaleOf(std::span<const double> values);

// How deep a value's colour is, 0 to 1: |value| / limit, held to 1 (so 1 for any other value
// than 0 on a scale of limit 0); 0 for 0 and for a value that is no number.
double heatIntensity(const HeatScale& scale, double value);

// The value's colour; kHeatMissing for a value that is no number.
Rgb heatColour(const HeatScale& scale, double value);

// t of the way from a to b, channel by channel (t from 0 to 1): a selection's tint over a cell.
Rgb mixColours(Rgb a, Rgb b, double t);

// The relative luminance of an sRGB colour, 0 (black) to 1 (white), and the contrast ratio of two
// colours, 1 to 21, as WCAG 2 defines them.
double relativeLuminance(Rgb colour);
double contrastRatio(Rgb a, Rgb b);

// Black or white, whichever stands out more on `background` (black on a tie). One of the two
// always reaches a ratio of at least 4.58 (the square root of 21).
Rgb readableTextColour(Rgb background);

}  // namespace velmora
