#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inputs/calc_params.h"
#include "pricing/black.h"

namespace velmora {

// blackGreeks for the parameters at strike K; false (and `greeks` untouched) when the years to
// expiry are not above 0.
bool greeksAt(const CalcParams& params, double strike, bool isCall, GreekSet& greeks);

// One row of the greeks table; the five greek texts are empty when greeksAt fails.
struct GreeksRow {
    std::u16string strikeText;
    std::u16string deltaText;  // "%.3f"
    std::u16string gammaText;  // "%.6f"
    std::u16string thetaText;  // "%.3f"
    std::u16string vegaText;   // "%.3f"
    std::u16string rhoText;    // "%.3f"
};

GreeksRow greeksRowAt(const CalcParams& params, std::int64_t firstStrike, std::int64_t i,
                      bool isCall);

std::vector<GreeksRow> buildGreeksRows(const CalcParams& params, std::int64_t firstStrike,
                                       bool isCall);

}  // namespace velmora
