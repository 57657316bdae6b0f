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

// "Безубыточность: 13063 / 14937", "Макс. прибыль: 1578 при 14000", "Макс. убыток: неогр.";
// the single line "нет данных" for an empty analysis.
std::vector<std::u16string> payoffLines(const PayoffAnalysis& analysis);

// "Вероятность прибыли: 41.3%", or "… нет данных".
std::u16string probabilityLine(const std::optional<double>& probability);

// "31.4%": a fraction as a percentage with one decimal.
std::u16string percentText(double fraction);

}  // namespace velmora
