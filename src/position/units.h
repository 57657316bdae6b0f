#pragma once

#include <string_view>

#include "platform/words.h"

namespace velmora {

// The units the position's figures are named in, the same in the window, its printout and
// exports and the command line: prices in points of the futures price; money, points times the
// market's multiplier, as "д.е." (денежные единицы: the market's own currency, whichever it
// is); delta in contracts of the front future (futures equivalents), gamma in contracts per
// point; theta in money per calendar day, the day the legs count their time in; vega and rho in
// money per percentage point of volatility and rate.
inline constexpr SourceText kPointsUnit = VELMORA_TR("Position", "пт");
inline constexpr SourceText kMoneyUnit = VELMORA_TR("Position", "д.е.");
inline constexpr SourceText kDeltaUnit = VELMORA_TR("Position", "конт.");
inline constexpr SourceText kGammaUnit = VELMORA_TR("Position", "конт./пт");
inline constexpr SourceText kThetaUnit = VELMORA_TR("Position", "д.е./день");
inline constexpr SourceText kVegaUnit = VELMORA_TR("Position", "д.е./1%");
inline constexpr SourceText kRhoUnit = VELMORA_TR("Position", "д.е./1%");

}  // namespace velmora
