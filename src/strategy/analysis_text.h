#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "strategy/analysis.h"

namespace velmora {

// The words of a strategy's analysis, as the payoff chart page's summary box and the command line
// both show it: prices and profits without decimals (as the tap readout writes them), a
// percentage with one decimal, and nothing that is not a number.

inline constexpr std::u16string_view kAtDateHeading = u"Дата расчета (по сетке):";
inline constexpr std::u16string_view kAtExpiryHeading = u"Дата истечения:";
inline constexpr std::u16string_view kNoAnalysis = u"нет данных";

// The heading of the date analysis: kAtDateHeading, or for a curve that ends before the grid
// "Дата расчета (по кривой до 1505):".
std::u16string atDateHeading(const PayoffAnalysis& analysis);

// "Безубыточность: 13063 / 14937", "Макс. прибыль: 1578 при 14000", "Макс. убыток: неогр.";
// an extreme reached over a stretch of prices names the stretch: "при цене ≤ 14000" (from 0),
// "при цене от 15000" (without end), "при цене от 14000 до 15000", "при любой цене"; the single
// line "нет данных" for an empty analysis.
std::vector<std::u16string> payoffLines(const PayoffAnalysis& analysis);

// "Вероятность прибыли: 41.3%", "> 99.9%" or "< 0.1%" for a probability that is not 1 or 0 but
// rounds to it, or "… нет данных".
std::u16string probabilityLine(const std::optional<double>& probability);

// "31.4%": a fraction as a percentage with one decimal.
std::u16string percentText(double fraction);

}  // namespace velmora
