#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/words.h"
#include "strategy/analysis.h"

namespace velmora {

// The summary box of the payoff chart page, "Сводка..." of its menu: its text and its caption.
struct SummaryBox {
    std::u16string text;
    std::u16string caption;
};

inline constexpr SourceText kSummaryCaption = VELMORA_TR("Summary", "Сводка по стратегии");

// The box for the window's combination, parameters and today: the strategy's name (the leg
// editor's title) and calculation date, then summaryText of its analysis, captioned
// kSummaryCaption. Parameters that cannot be analysed (a negative volatility) give the
// parameters page's message in its box instead.
SummaryBox summaryBox(const Combination& combination);

// The text of the box, 240 pixels wide and not taller than the wizard. At the top the strategy's
// name, and when a leg's price was typed rather than priced by the model, the shown legs'
// implied volatilities in leg order and in the units of the volatility input ("IV: 0.350 /
// 0.300"; for the others it is the input itself, and each price field's tooltip gives it). Then,
// each after a blank line, the analysis at the calculation date ("На 13.05.2006 (по сетке):",
// over the grid shown or the curve's part of it) and at expiry with the probability of profit,
// the lines indented under their heading in the box's short words: "Безубыт.: 14324",
// "Прибыль до 566 при 19000", "Убыток до 427 при ≤ 14000" (a loss as the amount that can be
// lost), "… неогр.", "… нет" when the combination never makes a profit or never a loss. Lines
// end with "\r\n" but the last. Prices and profits are written without decimals, as the tap
// readout writes them; a part with nothing to analyse says "нет данных", never a number that is
// not one. Every blank inside a value and its words is a no-break space, so that the box breaks a
// line that does not fit only before "при", between break-evens or before "(по кривой".
std::u16string summaryText(const StrategyAnalysis& analysis, const Combination& combination,
                           std::u16string_view name);

// A price field's tooltip, in the units of the volatility input: "Подразумеваемая волатильность:
// 0.314"; when no volatility gives the price, "нет решения" and why (`why`): the price is at or
// below the intrinsic value, at or above the bound, or no time is left.
std::u16string volatilityTip(const std::optional<double>& volatility, NoVolatility why);

}  // namespace velmora
