#pragma once

#include <cstdint>

namespace velmora {

// The module state of the results tables, one for the whole run. The sheet keeps nothing else
// between openings.
struct ResultsState {
    std::int64_t resultsFirstStrike = 0;  // the grid's first strike, set at each opening
    int resultsLastPage = 0;              // 0 fair values, 1 greeks: the sheet opens on it
    bool fairValuePending = true;         // the fair-value list still has to be set up
    bool greeksShowCall = true;           // the greeks page shows calls ("КОЛЛ")
    bool greeksPending = true;            // the greeks list still has to be set up
};

ResultsState& resultsState();

}  // namespace velmora
