/*
 * Turns one set of parameters into display rows of option sensitivities, one for each strike of
 * the grid, for calls or for puts. buildGreeksRows walks the grid, and greeksRowAt formats one
 * strike with the numbers it gets from greeksAt. The row count comes from the fair-value table's
 * rowCount, so both tables have the same strikes when given the same first strike.
 */
#include "results/greeks_rows.h"

#include "platform/text.h"
#include "results/fair_value_rows.h"

namespace velmora {

bool greeksAt(const CalcParams& params, double strike, bool isCall, GreekSet& greeks) {
    return blackGreeks(static_cast<double>(params.price), strike, params.rate, params.yearsToExpiry,
                       params.volatility, isCall ? 1 : 0, greeks);
}

GreeksRow greeksRowAt(const CalcParams& params, std::int64_t firstStrike, std::int64_t i,
                      bool isCall) {
    const std::int64_t strike = gridStrike(params, firstStrike, i);
    GreeksRow row;
    // Filled before the greeks are tried, so a row whose calculation fails still shows its strike.
    row.strikeText = formatInteger(strike);
    GreekSet g;
    // A greek without a value (NaN) or out of range (an infinity) shows as an empty cell.
    if (greeksAt(params, static_cast<double>(strike), isCall, g)) {
        row.deltaText = formatFixedOrEmpty(g.delta, 3);
        row.gammaText = formatFixedOrEmpty(g.gamma, 6);
        row.thetaText = formatFixedOrEmpty(g.theta, 3);
        row.vegaText = formatFixedOrEmpty(g.vega, 3);
        row.rhoText = formatFixedOrEmpty(g.rho, 3);
    }
    return row;
}

std::vector<GreeksRow> buildGreeksRows(const CalcParams& params, std::int64_t firstStrike,
                                       bool isCall) {
    std::vector<GreeksRow> rows;
    rows.reserve(static_cast<std::size_t>(rowCount(params)));
    for (std::int64_t i = 0; i < rowCount(params); ++i) {
        rows.push_back(greeksRowAt(params, firstStrike, i, isCall));
    }
    return rows;
}

}  // namespace velmora
