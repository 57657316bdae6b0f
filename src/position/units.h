#pragma once

#include <string_view>

namespace velmora {

// The units the position's figures are named in, the same in the window, its printout and
// exports and the command line: prices in points of the futures price; money, points times the
// market's multiplier, as "д.е." (денежные единицы: the market's own currency, whichever it
// is); delta in contracts of the front future (futures equivalents), gamma in contracts per
// point; theta in money per calendar day, the day the legs count their time in; vega and rho in
// money per percentage point of volatility and rate.
inline constexpr std::u16string_view kPointsUnit = u"пт";
inline constexpr std::u16string_view kMoneyUnit = u"д.е.";
inline constexpr std::u16string_view kDeltaUnit = u"конт.";
inline constexpr std::u16string_view kGammaUnit = u"конт./пт";
inline constexpr std::u16string_view kThetaUnit = u"д.е./день";
inline constexpr std::u16string_view kVegaUnit = u"д.е./1%";
inline constexpr std::u16string_view kRhoUnit = u"д.е./1%";

}  // namespace velmora
