#include "chart/heat_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace velmora {
namespace {

std::uint8_t channelBetween(std::uint8_t from, std::uint8_t to, double t) {
    const double value = from + (static_cast<double>(to) - from) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

Rgb between(Rgb from, Rgb to, double t) {
    return {channelBetween(from.red, to.red, t), channelBetween(from.green, to.green, t),
            channelBetween(from.blue, to.blue, t)};
}

// From the neutral colour through the middle one (at half the limit) to the deepest.
Rgb alongSide(Rgb middle, Rgb deepest, double intensity) {
    return intensity <= 0.5 ? between(kHeatNeutral, middle, intensity * 2)
                            : between(middle, deepest, intensity * 2 - 1);
}

// The sRGB channel's linear light, looked up: a table repaints a thousand cells a frame, each
// choosing its text's colour.
double linearChannel(std::uint8_t channel) {
    static const std::array<double, 256> kLinear = [] {
        std::array<double, 256> table{};
        for (std::size_t i = 0; i < table.size(); ++i) {
            const double c = static_cast<double>(i) / 255.0;
            table[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return table;
    }();
    return kLinear[channel];
}

}  // namespace

HeatScale heatScaleOf(std::span<const double> values) {
    HeatScale scale;
    for (const double value : values) {
        if (std::isfinite(value)) {
            scale.limit = std::max(scale.limit, std::fabs(value));
        }
    }
    return scale;
}

double heatIntensity(const HeatScale& scale, double value) {
    if (std::isnan(value) || value == 0.0) {
        return 0.0;
    }
    if (!(scale.limit > 0.0)) {
        return 1.0;  // beyond a limit of 0
    }
    // Divided as halves: no overflow near the largest doubles; an infinity is held to 1.
    return std::min(1.0, (std::fabs(value) / 2) / (scale.limit / 2));
}

Rgb heatColour(const HeatScale& scale, double value) {
    if (std::isnan(value)) {
        return kHeatMissing;
    }
    const double intensity = heatIntensity(scale, value);
    if (intensity == 0.0) {
        return kHeatNeutral;
    }
    return value > 0 ? alongSide(kHeatProfitMiddle, kHeatProfitDeepest, intensity)
                     : alongSide(kHeatLossMiddle, kHeatLossDeepest, intensity);
}

Rgb mixColours(Rgb a, Rgb b, double t) {
    return between(a, b, std::clamp(t, 0.0, 1.0));
}

double relativeLuminance(Rgb colour) {
    return 0.2126 * linearChannel(colour.red) + 0.7152 * linearChannel(colour.green) +
           0.0722 * linearChannel(colour.blue);
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb readableTextColour(Rgb background) {
    return contrastRatio(background, kBlackText) >= contrastRatio(background, kWhiteText)
               ? kBlackText
               : kWhiteText;
}

}  // namespace velmora
