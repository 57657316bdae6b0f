#include "results/fair_value_rows.h"

#include "platform/text.h"
#include "pricing/black.h"

namespace velmora {
namespace {

std::u16string priceText(double value) {
    return formatFixed(value < 0.0 ? 0.0 : value, 2);  // a computed -1e-13 reads "0.00"
}

}  // namespace

FairValues fairValuesAt(const CalcParams& params, double strike) {
    const double futures = static_cast<double>(params.price);
    return {
        blackPrice(futures, strike, params.rate, params.yearsToExpiry, params.volatility, 1),
        blackPrice(futures, strike, params.rate, params.yearsToExpiry, params.volatility, 0),
    };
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
