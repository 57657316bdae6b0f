#pragma once

#include <optional>
#include <string>

#include "strategy/analysis.h"

namespace velmora {

// The summary box of the payoff chart page: break-evens and the largest profit and loss at the
// calculation date (over the grid shown) and at expiry, the probability of profit, and each
// shown leg's implied volatility. Lines end with "\r\n" but the last; prices and profits are
// written without decimals, as the tap readout writes them, percentages with one. A part with
// nothing to analyse says "нет данных", never a number that is not one.
std::u16string summaryText(const Combination& combination);

// The same from an analysis already made: the legs give the volatility lines.
std::u16string summaryText(const StrategyAnalysis& analysis, const Combination& combination);

// A price field's tooltip, in the units of the volatility input: "Подразумеваемая волатильность:
// 0.314"; when no volatility gives the price, "нет решения" and why (`why`): the price is at or
// below the intrinsic value, at or above the bound, or no time is left.
std::u16string volatilityTip(const std::optional<double>& volatility, NoVolatility why);

}  // namespace velmora
