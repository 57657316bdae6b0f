#include "results/fair_value_rows.h"

#include <cmath>

#include "platform/text.h"
#include "pricing/black.h"

namespace velmora {
namespace {

// A computed -1e-13 reads "0.00"; a price that is no number (an infinite discount factor of a
// huge negative rate) leaves the cell empty.
std::u16string priceText(double value) {
    if (!std::isfinite(value)) {
        return {};
    }
    return formatFixed(value < 0.0 ? 0.0 : value, 2);
}

}  // namespace

FairValues fairValuesAt(const CalcParams& params, double strike) {
    // Both prices from one set of terms: the same values as two blackPrice calls.
    const CallPutPrices prices = blackCallPut(static_cast<double>(params.price), strike,
                                              params.rate, params.yearsToExpiry, params.volatility);
    return {prices.call, prices.put};
}

std::int64_t rowCount(const CalcParams& params) {
    return params.strikeCount > 0 ? std::int64_t{params.strikeCount} : 0;
}

FairValueRow fairValueRowAt(const CalcParams& params, std::int64_t firstStrike, std::int64_t i) {
    const std::int64_t strike = gridStrike(params, firstStrike, i);
    const FairValues values = fairValuesAt(params, static_cast<double>(strike));
    return {formatInteger(strike), priceText(values.call), priceText(values.put)};
}

std::vector<FairValueRow> buildFairValueRows(const CalcParams& params, std::int64_t firstStrike) {
    std::vector<FairValueRow> rows;
    rows.reserve(static_cast<std::size_t>(rowCount(params)));
    for (std::int64_t i = 0; i < rowCount(params); ++i) {
        rows.push_back(fairValueRowAt(params, firstStrike, i));
    }
    return rows;
}

}  // namespace velmora
