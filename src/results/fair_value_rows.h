#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inputs/calc_params.h"

namespace velmora {

struct FairValues {
    double call = 0.0;
    double put = 0.0;
};

// Black prices of the call and the put at strike K for the parameters' price, rate, years to
// expiry and volatility.
FairValues fairValuesAt(const CalcParams& params, double strike);

struct FairValueRow {
    std::u16string strikeText;
    std::u16string callText;  // "%.2f", a value below 0 shown as 0
    std::u16string putText;
};

// Row i (0-based) of the grid that starts at `firstStrike` and steps by the parameters' strike
// step.
FairValueRow fairValueRowAt(const CalcParams& params, std::int64_t firstStrike, std::int64_t i);

// Every row of the grid: strikeCount rows, none for a count of 0 or below.
std::vector<FairValueRow> buildFairValueRows(const CalcParams& params, std::int64_t firstStrike);

// The number of rows of the grid: strikeCount, or 0 for a count below 0.
std::int64_t rowCount(const CalcParams& params);

}  // namespace velmora
