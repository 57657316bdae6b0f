/*
 * Turns the texts of the parameters page into calculation inputs and derives the strike grid from
 * them. readCalcParams parses field by field, saving each accepted text, and sets the expiry only
 * when every check has passed. The grid functions work from the stored price, step and count:
 * priceOnGrid splits the price, lowestStrike finds the first strike and gridStrike steps on from
 * it. The overloads that take no record use the one shared calcParams().
 */
#include "inputs/calc_params.h"

#include "inputs/settings_store.h"
#include "platform/text.h"
#include "pricing/day_count.h"

namespace velmora {
namespace {

// price / strikeStep - strikeCount / 2 with both divisions truncating toward zero, in 64 bits so
// that no quotient or difference can overflow (INT32_MIN / -1 included). The step is non-zero.
std::int64_t gridRoom(const CalcParams& p) {
    return std::int64_t{p.price} / p.strikeStep - std::int64_t{p.strikeCount} / 2;
}

}  // namespace

CalcParams& calcParams() {
    static CalcParams params;
    return params;
}

ParamsField readCalcParams(CalcParams& p, std::u16string_view priceText,
                           std::u16string_view rateText, std::u16string_view volatilityText,
                           std::u16string_view strikeStepText, std::u16string_view strikeCountText,
                           const ExpiryEntry& expiry, const SYSTEMTIME& now) {
    // Each accepted text is written at its step; the file takes them all at once, at the end.
    const SettingsBatch settings;
    p.price = readInteger(priceText);
    writeSetting(kSettingPrice, priceText);

    if (!readWholeDecimal(rateText, p.rate)) {
        return ParamsField::rate;
    }
    writeSetting(kSettingRate, rateText);

    if (!readWholeDecimal(volatilityText, p.volatility)) {
        return ParamsField::volatility;
    }
    writeSetting(kSettingVolatility, volatilityText);

    p.strikeStep = readInteger(strikeStepText);
    writeSetting(kSettingStrikeStep, strikeStepText);
    p.strikeCount = readInteger(strikeCountText);
    writeSetting(kSettingStrikeCount, strikeCountText);

    // This test has to come before gridRoom(), which divides by the step.
    if (p.strikeStep == 0) {
        return ParamsField::strikeStep;  // the grid needs a step to divide by
    }
    // Price 14300 with step 1000 allows a count of 27 (14 - 13 = 1) but not 28 (14 - 14 = 0).
    if (gridRoom(p) <= 0 || p.strikeCount > kMaxStrikeCount) {
        return ParamsField::strikeCount;
    }

    p.expiryDate = expiry.date;
    p.yearsToExpiry = static_cast<double>(daysBetween(p.expiryDate, now)) * kYearsPerDay;
    writeSetting(kSettingExpiry, expiry.label);
    return ParamsField::none;
}

ParamsField readCalcParams(std::u16string_view priceText, std::u16string_view rateText,
                           std::u16string_view volatilityText, std::u16string_view strikeStepText,
                           std::u16string_view strikeCountText, const ExpiryEntry& expiry,
                           const SYSTEMTIME& now) {
    return readCalcParams(calcParams(), priceText, rateText, volatilityText, strikeStepText,
                          strikeCountText, expiry, now);
}

PriceOnGrid priceOnGrid(const CalcParams& params) {
    // A negative price gives a negative fraction: -14300 with step 1000 splits into -14 and about
    // -0.3.
    const std::int64_t q = std::int64_t{params.price} / params.strikeStep;
    return {q, static_cast<double>(params.price) / static_cast<double>(params.strikeStep) -
                   static_cast<double>(q)};
}

std::int64_t lowestStrike(const CalcParams& p) {
    if (p.strikeStep == 0) {
        return 0;
    }
    const PriceOnGrid onGrid = priceOnGrid(p);
    const std::int64_t m = std::int64_t{p.strikeCount} / 2;
    // An even count splits evenly around the price: price 14300, step 1000 and count 10 give (14 -
    // 5 + 1) * 1000 = 10000, so the strikes run from 10000 to 19000, five on each side. An odd
    // count centres on the nearest strike: count 11 gives 9000 to 19000 around 14000, while price
    // 14700 gives 10000 to 20000 around 15000.
    std::int64_t adj = 1;
    if (std::int64_t{p.strikeCount} - 2 * m != 0) {
        adj = onGrid.fraction < 0.5 ? 0 : 1;  // a fraction of exactly 0.5 goes up
    }
    return (onGrid.quotient - m + adj) * p.strikeStep;
}

std::int64_t gridStrike(const CalcParams& params, std::int64_t first, std::int64_t i) {
    return first + i * std::int64_t{params.strikeStep};
}

std::int64_t lowestStrike() {
    return lowestStrike(calcParams());
}

std::int64_t highestStrike(const CalcParams& p) {
    return gridStrike(p, lowestStrike(p), std::int64_t{p.strikeCount} - 1);
}

std::int64_t highestStrike() {
    return highestStrike(calcParams());
}

}  // namespace velmora
