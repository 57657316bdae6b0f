#pragma once

#include <cstdint>
#include <string_view>

#include "inputs/expiry_calendar.h"
#include "platform/system_time.h"

namespace velmora {

// The record of calculation inputs; only readCalcParams writes the window's one, calcParams().
struct CalcParams {
    std::int32_t price = 0;
    double rate = 0.0;
    double volatility = 0.0;
    std::int32_t strikeStep = 0;
    std::int32_t strikeCount = 0;
    double yearsToExpiry = 0.0;
    SYSTEMTIME expiryDate{};
};

CalcParams& calcParams();

// The largest strike count accepted: a larger grid would freeze the window and exhaust memory.
inline constexpr std::int32_t kMaxStrikeCount = 100000;

enum class ParamsField { none, rate, volatility, strikeStep, strikeCount };  // none = success

// Parses, validates and stores the five texts and the chosen expiry into `params`, writing each
// accepted text to the settings store; stops at the first failed field. Every step that ran keeps
// its effect.
ParamsField readCalcParams(CalcParams& params, std::u16string_view priceText,
                           std::u16string_view rateText, std::u16string_view volatilityText,
                           std::u16string_view strikeStepText, std::u16string_view strikeCountText,
                           const ExpiryEntry& expiry, const SYSTEMTIME& now);
// The same into the window's calcParams().
ParamsField readCalcParams(std::u16string_view priceText, std::u16string_view rateText,
                           std::u16string_view volatilityText, std::u16string_view strikeStepText,
                           std::u16string_view strikeCountText, const ExpiryEntry& expiry,
                           const SYSTEMTIME& now);

// The grid's first strike for the parameters (64-bit: the grid may pass INT32_MAX). 0 when the
// strike step is 0.
std::int64_t lowestStrike(const CalcParams& params);
// The same for the window's calcParams().
std::int64_t lowestStrike();

// The futures price on the strike grid: price / strikeStep truncated toward zero, and the fraction
// the truncation dropped, computed in doubles (price / step - quotient). The step must not be 0.
struct PriceOnGrid {
    std::int64_t quotient;
    double fraction;
};
PriceOnGrid priceOnGrid(const CalcParams& params);

// The strike at 0-based position i of the grid that starts at `first` and steps by the
// parameters' strike step, in 64 bits.
std::int64_t gridStrike(const CalcParams& params, std::int64_t first, std::int64_t i);

// The grid's last strike: lowestStrike(params) + (strikeCount - 1) * strikeStep.
std::int64_t highestStrike(const CalcParams& params);
// The same for the window's calcParams().
std::int64_t highestStrike();

}  // namespace velmora
